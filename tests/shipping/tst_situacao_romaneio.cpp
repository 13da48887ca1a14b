// The manifest list's situations and filters, one manifest per branch.
#include "db/Query.h"
#include "db/Sentencas.h"
#include "PlantaExpedicao.h"

#include <QtTest>

namespace {

// One manifest per branch of the situation, dated 10/06/2024 unless stated.
class Manifestos : public PlantaExpedicao {
 public:
  explicit Manifestos(const QString& formaFaturamento = QStringLiteral("R")) : PlantaExpedicao(formaFaturamento) {
    romaneio(1, {{QStringLiteral("C"), -1}});                  // every order cancelled
    romaneio(2, {{QStringLiteral("A"), -1}});                  // an order without items counts as shipped
    romaneio(3, {{QStringLiteral("A"), 0}});                   // nothing read yet
    romaneio(4, {{QStringLiteral("A"), 0}}, true);             // a box read, the item still open
    romaneio(5, {{QStringLiteral("A"), 1}, {QStringLiteral("A"), 0}});  // one order of two shipped
    romaneio(6, {{QStringLiteral("F"), 0}}, false, true);      // invoiced and marked shipped
    // SITUACAO_ROMANEIO 'C' drops manifest 7 from the list even though its order is open. The
    // order's own 'C' in manifest 1 still lists it as CONCLUIDO.
    romaneio(7, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("SITUACAO_ROMANEIO = 'C'"));
    // LOCAL_EXPEDICAO 'A' hides manifest 8, while 'M' in manifest 13 stays listed as PENDENTE.
    romaneio(8, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("LOCAL_EXPEDICAO = 'A'"));
    romaneio(9, {{QStringLiteral("E"), 0}});                   // an order waiting for its fiscal document
    // DATA_FINAL is 16/06 at 09:00, yet manifest 10 at 23:59:59 that day is listed. So the whole
    // of the end date counts, not just the hour passed.
    romaneio(10, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("DATA = TO_DATE('16/06/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')"));
    romaneio(11, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("DATA = TO_DATE('17/06/2024', 'DD/MM/YYYY')"));
    // The seal hides manifest 12 under the "R" form only. The "P" row keeps it as PENDENTE.
    romaneio(12, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("NUMERO_LACRE = 'L-12'"));
    romaneio(13, {{QStringLiteral("A"), 0}}, false, false, QStringLiteral("LOCAL_EXPEDICAO = 'M'"));
  }

  // "number:SITUATION" of the listed manifests, newest first.
  QString lista(bool concluido, bool pendente, bool processo) {
    db::Query q;
    q.setSql(db::linhasSentenca(QStringLiteral("U_ExpedicaoNovo"), QStringLiteral("Q_Romaneio")));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
    // The 15:00 start has no effect, since every manifest here is dated at or after 10/06.
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(15, 0)));
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(QDate(2024, 6, 16), QTime(9, 0)));
    // A flag that is off sends "NADA" in place of the situation's name, so that situation's
    // manifests drop out of the list.
    q.paramByName(QStringLiteral("CONCLUIDO")).setAsString(concluido ? QStringLiteral("CONCLUIDO") : QStringLiteral("NADA"));
    q.paramByName(QStringLiteral("PENDENTE")).setAsString(pendente ? QStringLiteral("PENDENTE") : QStringLiteral("NADA"));
    q.paramByName(QStringLiteral("PROCESSO")).setAsString(processo ? QStringLiteral("PROCESSO") : QStringLiteral("NADA"));
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
      // Each row becomes a token such as "5:PROCESSO". Tokens keep the statement's order, so the
      // expected strings list the newest manifest first.
      linhas << q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asString() + u':' + q.fieldByName(QStringLiteral("SITUACAO")).asString();
    }
    // An empty result joins to an empty string.
    return linhas.join(u' ');
  }

};

}  // namespace

class TstSituacaoRomaneio : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void situacoes_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<bool>("concluido");
    QTest::addColumn<bool>("pendente");
    QTest::addColumn<bool>("processo");
    QTest::addColumn<QString>("esperado");
    // Never listed: 7 (cancelled), 8 (warehouse route), 9 (an order pending), 11 (after the
    // end date). 10 is dated the end date at 23:59:59.
    QTest::newRow("por romaneio, todas as situações")
        << "R" << true << true << true << "13:PENDENTE 10:PENDENTE 6:CONCLUIDO 5:PROCESSO 4:PROCESSO 3:PENDENTE 2:CONCLUIDO 1:CONCLUIDO";
    // Identical to the first row except that manifest 12, which has a seal, stays in the list.
    QTest::newRow("por pedido: o romaneio com lacre continua")
        << "P" << true << true << true
        << "13:PENDENTE 12:PENDENTE 10:PENDENTE 6:CONCLUIDO 5:PROCESSO 4:PROCESSO 3:PENDENTE 2:CONCLUIDO 1:CONCLUIDO";
    QTest::newRow("só concluídos") << "R" << true << false << false << "6:CONCLUIDO 2:CONCLUIDO 1:CONCLUIDO";
    QTest::newRow("só em processo") << "R" << false << false << true << "5:PROCESSO 4:PROCESSO";
    QTest::newRow("só pendentes") << "R" << false << true << false << "13:PENDENTE 10:PENDENTE 3:PENDENTE";
  }

  void situacoes() {
    QFETCH(QString, forma);
    QFETCH(bool, concluido);
    QFETCH(bool, pendente);
    QFETCH(bool, processo);
    QFETCH(QString, esperado);
    // Each data row gets a fresh plant, so rows share no manifests.
    Manifestos m(forma);
    QCOMPARE(m.lista(concluido, pendente, processo), esperado);
  }

  // The load release belongs to the manifest's current weighing.
  void liberacaoDeCarga() {
    Manifestos m;
    // Manifests 3 and 4 both point to weighing 70. Manifest 3's release is logged against 70, and
    // manifest 4's against 71, which is no longer its weighing.
    m.executar({QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA) VALUES (70, 1)"),
                QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA) VALUES (71, 1)"),
                QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET ID_PESAGEM = 70 WHERE SEQUENCIAL_ROMANEIO IN (3, 4)"),
                QStringLiteral("INSERT INTO TAVRO_VEN.LOG_PERMISSAO_CARGA_EXP (ID_LOG_PERMISSAO_CARGA_EXP, SEQUENCIAL_ROMANEIO, ID_PESAGEM, "
                               "MOTIVO_LIBERACAO) VALUES (1, 3, 70, 'acima da capacidade')"),
                QStringLiteral("INSERT INTO TAVRO_VEN.LOG_PERMISSAO_CARGA_EXP (ID_LOG_PERMISSAO_CARGA_EXP, SEQUENCIAL_ROMANEIO, ID_PESAGEM, "
                               "MOTIVO_LIBERACAO) VALUES (2, 4, 71, 'pesagem antiga')")});
    db::Query q;
    // The full statement is wrapped as a subquery, so only manifests 3 and 4 come back. ORDER BY 1
    // puts 3 first.
    q.setSql(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, POSSUI_LIBERACAO_CARGA FROM (") +
             db::sentenca(QStringLiteral("U_ExpedicaoNovo"), QStringLiteral("Q_Romaneio")) +
             QStringLiteral(") WHERE SEQUENCIAL_ROMANEIO IN (3, 4) ORDER BY 1"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDateTime(QDate(2024, 6, 1), QTime()));
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(QDate(2024, 6, 16), QTime()));
    // Each situation parameter gets its own name, so no situation is filtered out.
    for (const char* s : {"CONCLUIDO", "PENDENTE", "PROCESSO"}) q.paramByName(QString::fromLatin1(s)).setAsString(QString::fromLatin1(s));
    q.open();
    // Manifest 3's release matches its current weighing 70.
    QCOMPARE(q.fieldByName(QStringLiteral("POSSUI_LIBERACAO_CARGA")).asInteger(), 1);
    q.next();
    // Manifest 4's release, logged against weighing 71, does not count.
    QCOMPARE(q.fieldByName(QStringLiteral("POSSUI_LIBERACAO_CARGA")).asInteger(), 0);
  }
};

QTEST_GUILESS_MAIN(TstSituacaoRomaneio)
#include "tst_situacao_romaneio.moc"
