// The shipping document of a manifest, byte for byte, and its post inside the save that
// closes the load: accepted, the save commits; refused or unanswered, it rolls back and
// the attempt stays in the log; with the webhook unconfigured nothing is sent.
#include "RomaneioWebhook.h"
#include "db/Query.h"
#include "integrations/FalhaIntegracao.h"
#include "integrations/TExpedicao.h"
#include "simuladores/SimuladorWebhook.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

namespace {

// The document as the plant's service expects it, byte for byte.
QByteArray documentoEsperado() {
  QFile f(qEnvironmentVariable("EXPEDICAO_FIXTURES") + QStringLiteral("/integrations/documento_expedicao.json"));
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

}  // namespace

class TstWebhookExpedicao : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

  // The document as the service receives it, in a Brazilian locale: decimal points,
  // keys in their order, accents in UTF-8, no carrier and no weighing as zeros.
  void documento() {
    Romaneio r;
    SimuladorWebhook sim;
    QVERIFY(sim.escutar(0));
    r.webhook(sim.servidor().url());
    TExpedicao expedicao;
    QCOMPARE(expedicao.Post_Expedicao(QStringLiteral("100"), QStringLiteral("I"), QStringLiteral("N")), QStringLiteral("OK"));
    QVERIFY(!documentoEsperado().isEmpty());
    QCOMPARE(sim.servidor().recebidas.value(0).corpo, documentoEsperado());
    QCOMPARE(expedicao.documento(100, QStringLiteral("D")).escrever(),
             QString::fromUtf8(documentoEsperado()).replace(QStringLiteral("\"insert\""), QStringLiteral("\"delete\"")));
  }

  // Numbers as the service reads them in any locale: whole ones bare, others at 15
  // significant digits.
  void numeros_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("inteiro") << 12.0 << "12";
    QTest::newRow("zero negativo") << -0.0 << "0";
    QTest::newRow("soma imprecisa") << (0.1 + 0.2) << "0.3";
    QTest::newRow("peso") << 1234567.891 << "1234567.891";
    QTest::newRow("negativo") << -2.5 << "-2.5";
    QTest::newRow("grande") << 1e20 << "1e+20";
  }

  void numeros() {
    QFETCH(double, valor);
    QFETCH(QString, escrito);
    QCOMPARE(JsonOrdenado::numero(valor).escrever(), escrito);
  }

  // A carrier and a weighing give their own values; the closing date appears.
  void transportadoraEPesagem() {
    Romaneio r;
    r.executar({QStringLiteral("INSERT INTO TAVRO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (3, 'Rápido')"),
                QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_LIQUIDO, PESO_BRUTO) VALUES (9, 1, 18450.5, 27450.5)"),
                QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 3, ID_PESAGEM = 9, "
                               "DATA_SAIDA = TO_DATE('11/06/2024 17:45:10', 'DD/MM/YYYY HH24:MI:SS')")});
    TExpedicao expedicao;
    const QString doc = expedicao.documento(100, QStringLiteral("I")).escrever();
    QVERIFY2(doc.contains(QStringLiteral(R"("data_encerramento":"2024-06-11 17:45:10")")), qPrintable(doc));
    QVERIFY2(doc.contains(QStringLiteral(R"("peso_liquido":18450.5,"peso_bruto":27450.5,)")), qPrintable(doc));
    QVERIFY2(doc.contains(QStringLiteral(R"("codigo_transportadora":3,)")), qPrintable(doc));
  }

  void incompleto_data() {
    QTest::addColumn<QStringList>("ajuste");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem lacre") << QStringList{QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET NUMERO_LACRE = NULL")}
                               << "Romaneio 100 está incompleto, verifique o número do lacre no Encerramento!";
    QTest::newRow("sem pedidos") << QStringList{QStringLiteral("DELETE TAVRO_VEN.ITEM_PEDIDO"), QStringLiteral("DELETE TAVRO_VEN.PEDIDO")}
                                 << "Romaneio 100 não existe pedidos.";
    QTest::newRow("pedido sem itens") << QStringList{QStringLiteral("DELETE TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 12")}
                                      << "O Pedido Número 5002 não existe Itens, Processo parou.";
  }

  // An incomplete manifest sends nothing: its message is the result.
  void incompleto() {
    QFETCH(QStringList, ajuste);
    QFETCH(QString, mensagem);
    Romaneio r;
    SimuladorWebhook sim;
    QVERIFY(sim.escutar(0));
    r.webhook(sim.servidor().url());
    r.executar(ajuste);
    TExpedicao expedicao;
    QCOMPARE(expedicao.Post_Expedicao(QStringLiteral("100"), QStringLiteral("I"), QStringLiteral("N")), mensagem);
    QVERIFY(sim.servidor().recebidas.isEmpty());
    QCOMPARE(r.linhasLog(), 0);
  }

  void gravacao_data() {
    QTest::addColumn<QString>("responder");  // empty: the webhook is not configured
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("falha");      // empty: the save commits
    QTest::addColumn<int>("linhas");
    QTest::newRow("aceito") << "ok" << "I" << "" << 1;
    QTest::newRow("estorno aceito") << "ok" << "D" << "" << 1;
    QTest::newRow("recusado") << "recusa" << "I" << "Erro ao comunicar com o WebHooks \rRomaneio recusado pelo serviço" << 2;
    QTest::newRow("sem resposta") << "lento" << "I" << "não respondeu em 1.5 s" << 1;
    QTest::newRow("não configurado") << "" << "I" << "" << 0;
  }

  // The closing's own transaction sets the seal and posts: the document carries the new
  // seal; only a confirmed post lets the save commit, and the log stays either way.
  void gravacao() {
    QFETCH(QString, responder);
    QFETCH(QString, operacao);
    QFETCH(QString, falha);
    QFETCH(int, linhas);
    Romaneio r;
    SimuladorWebhook sim;
    sim.atrasoMs = 5000;
    QVERIFY(sim.escutar(0));
    if (!responder.isEmpty()) {
      sim.setResposta(responder);
      r.webhook(sim.servidor().url());
    }
    r.executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET NUMERO_LACRE = NULL")});
    QString erro;
    r.database().startTransaction();
    try {
      r.executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET NUMERO_LACRE = 'L-9' WHERE SEQUENCIAL_ROMANEIO = 100")});
      TExpedicao::enviar(100, operacao);
      r.database().commit();
    } catch (const FalhaIntegracao& e) {
      r.database().rollback();
      erro = e.mensagem();
    }
    QVERIFY2(falha.isEmpty() ? erro.isEmpty() : erro.startsWith(falha) || erro.contains(falha), qPrintable(erro));
    QCOMPARE(r.lacre(), falha.isEmpty() ? QStringLiteral("L-9") : QString());
    QCOMPARE(r.linhasLog(), linhas);
    QCOMPARE(sim.servidor().recebidas.size(), responder.isEmpty() ? 0 : 1);
    if (!responder.isEmpty()) {
      const QByteArray corpo = sim.servidor().recebidas.first().corpo;
      QVERIFY(corpo.contains("\"numero_lacre\":\"L-9\""));
      QVERIFY(corpo.contains(operacao == u"D" ? "\"operacao\":\"delete\"" : "\"operacao\":\"insert\""));
      QCOMPARE(sim.servidor().recebidas.first().metodo, QByteArray("POST"));
    }
  }
};

QTEST_GUILESS_MAIN(TstWebhookExpedicao)
#include "tst_webhook_expedicao.moc"
