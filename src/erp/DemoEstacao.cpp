// What the demo plant shows of the loading station beyond plain boxes: the layouts of
// the lengths the station cuts its labels to, a third party's label, and on the head
// office's manifest being loaded every situation an order or item can be in (composed
// and capote items, a closed item, a client restricted at the tax authority, an order
// whose category generates entry consistencies, an invoiced order).

#include "DemoInterno.h"
#include "db/Database.h"

namespace erp::demo {

namespace {

using Linha = QVector<QVariant>;

QVariant valor(db::Database& banco, const QString& sql) {
  auto c = banco.conexao().preparar(sql);
  c->executar();
  QVariant v[1];
  return c->proxima(v) ? v[0] : QVariant();
}

qint64 proximo(db::Database& banco, const QString& tabela, const QString& chave) {
  return valor(banco, QStringLiteral("SELECT NVL(MAX(%1), 0) + 1 FROM %2").arg(chave, tabela)).toLongLong();
}

void executar(db::Database& banco, const QString& sql, const QVariantMap& parametros = {}) { banco.execSql(sql, parametros); }

}  // namespace

void Gerador::vitrineEstacao() {
  // The station cuts a code to its box number and then reads that by the layout of its
  // length: the head office's 11 digits and the branch's 8. A third party's label is its
  // own box number and carries EAN, weight (2 decimals) and production date.
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
                                  "SELECT 3, 'NÚMERO DA CAIXA - MATRIZ', 11 FROM DUAL UNION ALL "
                                  "SELECT 4, 'NÚMERO DA CAIXA - FILIAL', 8 FROM DUAL UNION ALL "
                                  "SELECT 5, 'ETIQUETA DE TERCEIRO - 30 POSIÇÕES', 30 FROM DUAL"));
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                                  "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) "
                                  "SELECT 12, 3, 'NUMERO_CAIXA', 1, 11 FROM DUAL UNION ALL "
                                  "SELECT 13, 4, 'NUMERO_CAIXA', 1, 8 FROM DUAL UNION ALL "
                                  "SELECT 14, 5, 'NUMERO_CAIXA', 1, 30 FROM DUAL UNION ALL "
                                  "SELECT 15, 5, 'EAN13', 1, 13 FROM DUAL UNION ALL "
                                  "SELECT 16, 5, 'PESO_LIQUIDO', 14, 6 FROM DUAL UNION ALL "
                                  "SELECT 17, 5, 'DATA_PRODUCAO', 20, 6 FROM DUAL"));

  // Entry consistencies: transfers to a branch go only to a company of the group.
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, OBRIGA_CONFERENCIA_PESAGEM, "
                                  "CONSULTA_SIT_CLIENTE_SEFAZ, GERAR_NOTA_REMESSA, GERA_CONSISTENCIA_ENTRADA) "
                                  "VALUES (3, 'TRANSFERÊNCIA ENTRE FILIAIS', 0, 0, 0, 1)"));

  // A barbecue kit shipped as its cuts, and a capote: a carcass side's two rear quarters.
  const EmpresaDemo& matriz = empresas_.first();
  const qint64 kit = proximo(banco_, QStringLiteral("TAVRO_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"));
  const qint64 capote = kit + 1;
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
                                  "ROMANEIO_COMPOSICAO, PESO_LIQUIDO, DIAS_VALIDADE) VALUES (:K, 1900, 'KIT CHURRASCO BOVINO', 'U', 1, 38, 60)"),
           {{QStringLiteral("K"), kit}});
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
                                  "ROMANEIO_COMPOSICAO, PESO_LIQUIDO, DIAS_VALIDADE, TIPO_CLASSIFICACAO) "
                                  "VALUES (:K, 1901, 'CAPOTE BOVINO', 'U', 0, 220, 15, 'CCO')"),
           {{QStringLiteral("K"), capote}});
  const auto componente = [&](qint64 id, qint64 produto, const QString& descricao, int pecas) {
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, "
                                    "SEQUENCIAL_PRODUTO_COMPONENTE, CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO, PERCENTUAL_PESO, "
                                    "QUANTIDADE_PECAS) SELECT :ID, :P, P.SEQUENCIAL_PRODUTO, :A, 1, :PCT, :PECAS "
                                    "FROM TAVRO_VEN.PRODUTO P WHERE P.DESCRICAO = :D"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("P"), produto}, {QStringLiteral("A"), matriz.almoxarifados.first()},
              {QStringLiteral("PCT"), pecas > 0 ? 50.0 : 0.0}, {QStringLiteral("PECAS"), pecas > 0 ? QVariant(pecas) : QVariant()},
              {QStringLiteral("D"), descricao}});
  };
  componente(1, kit, QStringLiteral("PICANHA BOVINA RESFRIADA"), 0);
  componente(2, kit, QStringLiteral("FRALDINHA BOVINA RESFRIADA"), 0);
  componente(3, capote, QStringLiteral("TRASEIRO BOVINO COM OSSO"), 2);

  // The head office's newest manifest being loaded (weighed in, not sealed) gets them.
  const QVariant romaneio = valor(banco_, QStringLiteral("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM TAVRO_VEN.ROMANEIO WHERE CODIGO_EMPRESA = %1 "
                                                         "AND ID_PESAGEM IS NOT NULL AND NUMERO_LACRE IS NULL")
                                                         .arg(matriz.codigo));
  if (romaneio.isNull()) return;
  const QVariant primeiro = valor(banco_, QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM TAVRO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1")
                                              .arg(romaneio.toLongLong()));
  qint64 item = proximo(banco_, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
  const auto novoItem = [&](const QVariant& pedido, const QString& produto, double quantidade, int expedido) {
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, PRECO_UNITARIO, EXPEDIDO, MODO_EMBARQUE) "
                                    "SELECT :I, :PED, P.SEQUENCIAL_PRODUTO, :Q, :Q, :Q, 21.9, :E, 'L' FROM TAVRO_VEN.PRODUTO P "
                                    "WHERE P.DESCRICAO = :D"),
             {{QStringLiteral("I"), item++}, {QStringLiteral("PED"), pedido}, {QStringLiteral("Q"), quantidade},
              {QStringLiteral("E"), expedido}, {QStringLiteral("D"), produto}});
  };
  novoItem(primeiro, QStringLiteral("KIT CHURRASCO BOVINO"), 12, 0);
  novoItem(primeiro, QStringLiteral("CAPOTE BOVINO"), 4, 0);
  // Closed at the supervisor's word with nothing shipped.
  novoItem(primeiro, QStringLiteral("CUPIM BOVINO CONGELADO"), 44, 1);

  qint64 pedido = proximo(banco_, QStringLiteral("TAVRO_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"));
  const auto novoPedido = [&](int categoria, const QString& situacao, const QString& sefaz, const QString& produto) {
    const qint64 p = pedido++;
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                    "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_CATEGORIA_PEDIDO, SITUACAO, FECHADO, EXPEDIDO, "
                                    "LOCAL_EXPEDICAO, SITUACAO_SEFAZ_EXPEDICAO, SITUACAO_SEFAZ_REMESSA, DATA_EMISSAO, ORDEM_CARREGAMENTO) "
                                    "VALUES (:P, 70000 + :P, :EMP, :R, :C, 1, :CAT, :S, 1, 0, 'L', :SEFAZ, 'H', :DATA, :ORDEM)"),
             {{QStringLiteral("P"), p}, {QStringLiteral("EMP"), matriz.codigo}, {QStringLiteral("R"), romaneio},
              {QStringLiteral("C"), cadastros_.clientes.first()}, {QStringLiteral("CAT"), categoria}, {QStringLiteral("S"), situacao},
              {QStringLiteral("SEFAZ"), sefaz}, {QStringLiteral("DATA"), dias(hoje_.addDays(-2))}, {QStringLiteral("ORDEM"), 90 + p % 10}});
    novoItem(p, produto, 60, 0);
  };
  novoPedido(1, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("CONTRAFILÉ BOVINO RESFRIADO"));
  novoPedido(3, QStringLiteral("A"), QStringLiteral("H"), QStringLiteral("ALCATRA BOVINA RESFRIADA"));
  novoPedido(1, QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("MAMINHA BOVINA RESFRIADA"));
  proximos_[2] = std::max(proximos_[2], item);
}

}  // namespace erp::demo
