#pragma once

// A plant with what the shipping screens read: companies, a customer, a product, and
// manifests built one by one with the orders and items each case needs.
#include "suporte/PlantaTeste.h"

#include <QDate>
#include <sqlite3.h>

class PlantaExpedicao : public PlantaTeste {
 public:
  explicit PlantaExpedicao(const QString& formaFaturamento = QStringLiteral("R")) {
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"),
              QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Açougue Central')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 101, 'Picanha')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"),
              QStringLiteral("UPDATE TAVRO.CONFIG_TAVRO SET FORMA_FATURAMENTO = '%1'").arg(formaFaturamento)});
  }

  struct Pedido {
    QString situacao = QStringLiteral("A");
    int item = 0;  // -1 no item, 0 open, 1 shipped
  };

  // A manifest of company 1 dated `data` (10/06/2024 08:00 by default) with its orders;
  // `ajuste` sets further columns ("LOCAL_EXPEDICAO = 'M'").
  void romaneio(int n, const QList<Pedido>& pedidos, bool caixaLida = false, bool pedidoExpedido = false, const QString& ajuste = {},
                const QString& data = QStringLiteral("TO_DATE('10/06/2024 08:00', 'DD/MM/YYYY HH24:MI')")) {
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (%1, 1, %2)")
                  .arg(n)
                  .arg(data)});
    if (!ajuste.isEmpty()) executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET %1 WHERE SEQUENCIAL_ROMANEIO = %2").arg(ajuste).arg(n)});
    for (const Pedido& p : pedidos) {
      const int pedido = ++pedidos_;
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                               "CODIGO_CLIENTE, SITUACAO, EXPEDIDO) VALUES (%1, %1, 1, %2, 1, '%3', %4)")
                    .arg(pedido)
                    .arg(n)
                    .arg(p.situacao)
                    .arg(pedidoExpedido ? 1 : 0)});
      if (p.item < 0) continue;
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO) "
                               "VALUES (%1, %1, 1, %2)")
                    .arg(pedido)
                    .arg(p.item)});
      if (caixaLida) {
        executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) "
                                 "VALUES (%1, %1, '9000%1')")
                      .arg(pedido)});
      }
    }
  }

  // A failure the database raises where a statement would otherwise succeed: a trigger
  // written straight into the embedded engine, whose tables are named "SCHEMA.TABLE".
  // `quando`: "BEFORE INSERT ON \"TAVRO.NOTIFICACAO\"", optionally "... WHEN NEW.X = 2".
  void injetarFalha(const QString& quando) {
    const QByteArray sql = QStringLiteral("CREATE TRIGGER falha_injetada %1 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;")
                               .arg(quando)
                               .toUtf8();
    char* erro = nullptr;
    if (sqlite3_exec(conexao()->nativo(), sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
      const QString texto = QString::fromUtf8(erro);
      sqlite3_free(erro);
      qFatal("gatilho de falha: %s", qPrintable(texto));
    }
  }

  static QString hoje(int dias = 0) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")));
  }

 private:
  int pedidos_ = 0;
};
