/*
 * Builds on PlantaTeste a plant database seeded for label printing, and adds helpers that insert
 * layouts of both kinds. One kind is a field list split into records and fields; the other is a
 * ZPL template with one program per printer resolution. The constructor names the station DOCA1 in
 * the environment, matches it in the scale parameters, and selects company 1 last through
 * TAVRO.PKG_TAVRO.SET_EMPRESA. Layout ids are chosen by the caller, layoutCampos derives its
 * record and field ids from them, and literal quotes each text put into the SQL.
 */
#pragma once

// A plant with what labels read: two companies with their addresses and label numbering,
// a customer, a product with its material, barcode and validity, a production line, a
// warehouse and the station DOCA1; layouts are added by each test.
#include "suporte/PlantaTeste.h"

#include <QStringList>

class PlantaEtiquetas : public PlantaTeste {
 public:
  PlantaEtiquetas() {
    // The station name comes from the ClientName variable, which matches ESTACAO 'DOCA1' in
    // PARAMETRO_BALANCA. It is set for the whole test process and stays set after the plant is
    // destroyed.
    qputenv("ClientName", "DOCA1");
    executar({
        QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF) "
                       "VALUES (1, 'Frigorífico Matriz', '12.345.678/0001-90', 'Rua do Frigorífico', '100', 'Industrial', 'Lins', 'SP')"),
        QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico Filial')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA, SIF) VALUES (1, 1, '1234')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA, SIF) VALUES (2, 2, '5678')"),
        QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES (55, 'Açougue Central Ltda', 'AÇOUGUE CENTRAL')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (1, 'Picanha')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_BARRA, SEXO, "
                       "DIAS_VALIDADE, SIF) VALUES (1, 101, 'PICANHA', 1, '789', 'F', 30, '1234')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_BARRA) "
                       "VALUES (2, 102, 'CUPIM', 1, '790')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, CODIGO_FABRICA) "
                       "VALUES (1, 1, 'DESOSSA', '7')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'CÂMARA 1')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 2, 'CÂMARA FILIAL')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA) "
                       "VALUES (1, 1, 'DOCA1', '1')"),
        QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"),
    });
  }

  // A field-list layout: each field "record|tipo|conteudo|tamanho|formato".
  void layoutCampos(int id, const QStringList& campos, int ativo = 1, const QString& sql = {}) {
    // ATIVO goes in unquoted, NOVO_LAYOUT 0 marks a field list, and an empty sql is stored as
    // NULL.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
                             "VALUES (%1, 'LAYOUT %1', %2, 0, %3)")
                  .arg(id)
                  .arg(ativo)
                  .arg(sql.isEmpty() ? QStringLiteral("NULL") : literal(sql))});
    QList<int> registros;
    int campo = 0;
    for (const QString& c : campos) {
      const QStringList p = c.split(u'|');
      const int registro = p[0].toInt();
      // Record ids derive from the layout: layout 73, record 2 gives 7302. Record numbers from 0
      // to 99 keep them apart from another layout's ids.
      const int idRegistro = id * 100 + registro;
      // Only the first field of each record number inserts the record row, with ORDEM equal to
      // that number.
      if (!registros.contains(registro)) {
        registros << registro;
        executar({QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM) "
                                 "VALUES (%1, %2, %3)")
                      .arg(idRegistro)
                      .arg(id)
                      .arg(registro)});
      }
      // Field numbering runs across all records of the layout. For example, "3|V|PRODUCAO|19" is
      // the fifth field of layout 73, so it gets id 73005 and ORDEM 5.
      ++campo;
      // tamanho goes in unquoted and must be numeric text. formato, the optional fifth part, is
      // NULL when absent.
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, TIPO, "
                               "CONTEUDO, TAMANHO, FORMATO) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(id * 1000 + campo)
                    .arg(idRegistro)
                    .arg(campo)
                    .arg(literal(p[1]), literal(p[2]), p[3], p.size() > 4 ? literal(p[4]) : QStringLiteral("NULL"))});
    }
  }

  // A ZPL-template layout with its data query and its 203/300/600 dpi programs.
  void layoutZpl(int id, const QString& sql, const QString& zpl203, const QString& zpl300 = {}, const QString& zpl600 = {},
                 int ativo = 1) {
    // Empty texts become SQL NULL, so a layout can lack its 300 or 600 dpi program.
    const auto valor = [](const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : literal(t); };
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA, "
                             "LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (%1, 'ZPL %1', %2, 1, %3, %4, %5, %6)")
                  .arg(id)
                  .arg(ativo)
                  .arg(valor(sql), valor(zpl203), valor(zpl300), valor(zpl600))});
  }

  // The product's material prints with this layout.
  void layoutDoMaterial(int layout) {
    // Only material 1 exists and both products use it, so this sets the layout for products 101
    // and 102 alike.
    executar({QStringLiteral("UPDATE TAVRO_MAT.MATERIAL SET ID_LAYOUT_EXP = %1 WHERE CODIGO_MATERIAL = 1").arg(layout)});
  }

  // Wraps a text as an SQL string literal, doubling each single quote: O'Neil becomes 'O''Neil'.
  static QString literal(const QString& t) {
    QString s = t;
    return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'';
  }
};
