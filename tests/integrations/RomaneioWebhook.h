/*
 * Builds manifest 100 of company 1 on top of the integration plant, for the webhook's tests and
 * the verbs'. Order items are composed by the static item helper. lacre and linhasLog read back
 * the stored seal and the integration log's row count after the code under test has run.
 */
#pragma once

// A manifest ready for its shipping document, for the webhook's tests and the verbs'.
#include "PlantaIntegracao.h"
#include "db/Query.h"

// Manifest 100 of company 1: two orders of one customer, three items, a seal with accents
// and quotes, no carrier and no weighing.
class Romaneio : public PlantaIntegracao {
 public:
  // Each list element is one statement. The items reference orders 11 and 12 and products 1 and 2
  // inserted above them, and the seal mixes accents, a º sign and double quotes inside
  // single-quoted SQL.
  Romaneio() {
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (1, 'Açougue São João', "
                             "'12.345.678/0001-95')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 101, 'Picanha')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 2050, 'Fraldinha')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, NUMERO_LACRE, PLACA_VEICULO, "
                             "VALOR_FRETE) VALUES (100, 1, TO_DATE('10/06/2024 08:00', 'DD/MM/YYYY HH24:MI'), 'Lacre nº 7 \"ação\"', "
                             "'ABC1D23', 1234.5)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                             "CODIGO_CLIENTE) VALUES (11, 5001, 1, 100, 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                             "CODIGO_CLIENTE) VALUES (12, 5002, 1, 100, 1)"),
              item(21, 11, 1, 12, 345.678), item(22, 11, 2, 3, 0.1), item(23, 12, 1, 1, 20)});
  }

  // The numbers go through QString::arg(double), which uses the C locale and the 'g' format with
  // six significant digits. So 345.678 is written as 345.678 and 0.1 as 0.1, while a value needing
  // more digits would be rounded.
  static QString item(int item, int pedido, int produto, double quantidade, double peso) {
    return QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                          "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO) VALUES (%1, %2, %3, %4, %5)")
        .arg(item)
        .arg(pedido)
        .arg(produto)
        .arg(quantidade)
        .arg(peso);
  }

  // Reads back manifest 100's seal so a test can check that its accents and quotes came through.
  // It takes field 0 of the first row, so manifest 100 must exist.
  QString lacre() {
    db::Query q;
    q.setSql(QStringLiteral("SELECT NUMERO_LACRE FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 100"));
    q.open();
    return q.field(0).asString();
  }

  // Counts every row of INTEGRACAO_LOG, with no filter by manifest or resource.
  int linhasLog() {
    db::Query q;
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM TAVRO_MAT.INTEGRACAO_LOG"));
    q.open();
    return static_cast<int>(q.field(0).asInteger());
  }
};
