// The technicians' verbs for the services outside the plant, run as processes the way a
// technician runs them: each simulator started by "expedicao simulador ..." with the
// plant's credentials, and "expedicao webhook|sefaz|cep" against it; bad input.
#include "PlantaSefaz.h"
#include "RomaneioWebhook.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>
#include <QtTest>

namespace {

// Path of the program under test, expected in the same directory as the test binary.
QString programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"); }

// Copies the test's own environment minus the display variables, so each child starts without the
// display settings the test runner had.
QProcessEnvironment ambiente() {
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) amb.remove(QString::fromLatin1(v));
  return amb;
}

// Outcome of one run. codigo stays -1 when the process timed out or crashed. linhas is standard
// output split on newlines with blank lines dropped, so json(k) reads the k-th non-blank line.
// erros is standard error as one string.
struct Processo {
  int codigo = -1;
  QStringList linhas;
  QString erros;
  // Parses line k as a JSON object. An absent line, or one that is not a JSON object, gives an
  // empty object, so a failed lookup reads as a missing key rather than a crash.
  QJsonObject json(int k) const { return QJsonDocument::fromJson(linhas.value(k).toUtf8()).object(); }
};

Processo rodar(const QStringList& argumentos) {
  QProcess p;
  p.setProcessEnvironment(ambiente());
  p.start(programa(), argumentos);
  // Closing standard input at once gives the child end of input, so a verb that reads from it does
  // not wait on the test.
  p.closeWriteChannel();
  // A run still going after 60 s is killed and reported as the default Processo: code -1 and no
  // output, which the tests' comparisons against 0, 1 or 2 all reject.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  // An abnormal exit, from a crash or a kill, also maps to -1, since exitCode() carries no meaning
  // then.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), QString::fromUtf8(p.readAllStandardError())};
}

// A simulator running in its own process until the test ends; its address from its
// first line.
class Simulador {
 public:
  // Starts "expedicao simulador" with the given verb and options, then reads standard output until
  // a newline arrives or 20 s pass with no new data. The first line, if it begins with "url: ",
  // gives the address; otherwise url_ stays empty and the tests' QVERIFY on url() fails.
  explicit Simulador(const QStringList& argumentos) {
    p_.setProcessEnvironment(ambiente());
    p_.start(programa(), QStringList{QStringLiteral("simulador")} + argumentos);
    while (p_.waitForReadyRead(20000)) {
      saida_ += QString::fromUtf8(p_.readAllStandardOutput());
      if (saida_.contains(u'\n')) break;
    }
    if (saida_.startsWith(QStringLiteral("url: "))) url_ = saida_.section(u'\n', 0, 0).mid(5).trimmed();
  }
  // Killing and then waiting makes each simulator last exactly as long as its test function's
  // scope.
  ~Simulador() {
    p_.kill();
    p_.waitForFinished();
  }
  const QString& url() const { return url_; }
  // Port alone, for settings that hold a port rather than a URL, as EDOC_PORTA does in the sefaz
  // test.
  quint16 porta() const { return static_cast<quint16>(QUrl(url_).port()); }
  // What it told of the requests so far.
  QString saida() {
    // Gives the simulator up to 200 ms to print lines for requests just made, then appends them to
    // what was already read, so the returned text covers the startup line and every request line
    // so far.
    p_.waitForReadyRead(200);
    saida_ += QString::fromUtf8(p_.readAllStandardOutput());
    return saida_;
  }

 private:
  QProcess p_;
  QString saida_;
  QString url_;
};

}  // namespace

// Each slot runs the real executable through rodar, against a plant database built in the test
// process and a simulator started as its own process.
class TstVerbosIntegracao : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The document of a manifest, posted to the webhook simulator that checks the plant's
  // credentials: accepted, with its log row; the simulator's line names no credential.
  void webhook() {
    Romaneio r;
    // A placeholder URL makes the webhook count as configured. It is replaced by the simulator's
    // address once the simulator, which reads the plant's credentials from the same database, has
    // bound its port.
    r.webhook(QStringLiteral("http://127.0.0.1:9"));
    // Port 0 lets the system pick a free port; the chosen address comes back on the simulator's
    // first line.
    Simulador sim({QStringLiteral("webhook"), QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--banco"), r.arquivo()});
    QVERIFY(!sim.url().isEmpty());
    r.executar({QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_API SET URL = '%1'").arg(sim.url())});
    // Without --enviar the verb only prints the document: one line, equal to the fixture byte for
    // byte, and no POST reaches the simulator.
    const Processo so = rodar({QStringLiteral("webhook"), QStringLiteral("--banco"), r.arquivo(), QStringLiteral("--romaneio"),
                               QStringLiteral("100")});
    QCOMPARE(so.codigo, 0);
    QCOMPARE(so.linhas.size(), 1);
    QFile esperado(qEnvironmentVariable("EXPEDICAO_FIXTURES") + QStringLiteral("/integrations/documento_expedicao.json"));
    QVERIFY(esperado.open(QIODevice::ReadOnly));
    QCOMPARE(so.linhas[0].toUtf8(), esperado.readAll().trimmed());
    QVERIFY(!sim.saida().contains(QStringLiteral("POST")));

    // With --enviar and operation estorno, the first line is the document, now a delete, and the
    // second is the JSON result of the post with its log rows.
    const Processo enviado = rodar({QStringLiteral("webhook"), QStringLiteral("--banco"), r.arquivo(), QStringLiteral("--romaneio"),
                                    QStringLiteral("100"), QStringLiteral("--operacao"), QStringLiteral("estorno"), QStringLiteral("--enviar")});
    QCOMPARE(enviado.codigo, 0);
    QVERIFY(enviado.linhas.value(0).contains(QStringLiteral("\"delete\"")));
    const QJsonObject resultado = enviado.json(1);
    QCOMPARE(resultado.value(QStringLiteral("resultado")).toString(), QStringLiteral("OK"));
    QCOMPARE(resultado.value(QStringLiteral("status_http")).toInt(), 200);
    const QJsonArray log = resultado.value(QStringLiteral("log")).toArray();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].toObject().value(QStringLiteral("chave")).toString(), QStringLiteral("100"));
    // The result's single log row must also be in the database, read through the plant.
    QCOMPARE(r.linhasLog(), 1);
    const QString linhas = sim.saida();
    QVERIFY2(linhas.contains(QStringLiteral("POST /expedicao -> 200")), qPrintable(linhas));
    // Neither the simulator's request lines nor the verb's output may carry the password or an
    // Authorization header.
    for (const QString& segredo : {PlantaIntegracao::kSenhaWebhook, QStringLiteral("Authorization"), QStringLiteral("Basic ")}) {
      QVERIFY(!linhas.contains(segredo));
      QVERIFY(!enviado.linhas.join(u'\n').contains(segredo));
    }
  }

  // A simulator that expects other credentials refuses; the post fails (exit 1).
  void webhookRecusado() {
    Romaneio r;
    r.webhook(QStringLiteral("http://127.0.0.1:9"));
    Simulador sim({QStringLiteral("webhook"), QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--banco"), r.arquivo()});
    QVERIFY(!sim.url().isEmpty());
    r.executar({QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_API SET URL = '%1'").arg(sim.url())});
    // The password changes after the simulator has started with the plant's original credentials.
    // The post is therefore answered 401, and the verb exits 1 while still printing its result on
    // the second line.
    r.executar({QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_API SET SENHA = 'outra'")});
    const Processo enviado = rodar({QStringLiteral("webhook"), QStringLiteral("--banco"), r.arquivo(), QStringLiteral("--romaneio"),
                                    QStringLiteral("100"), QStringLiteral("--enviar")});
    QCOMPARE(enviado.codigo, 1);
    QCOMPARE(enviado.json(1).value(QStringLiteral("status_http")).toInt(), 401);
    QVERIFY(sim.saida().contains(QStringLiteral("-> 401")));
  }

  // One registry query through the gateway simulator, with the company's credentials.
  void sefaz() {
    PlantaSefaz p;
    Simulador sim({QStringLiteral("sefaz"), QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--banco"), p.arquivo()});
    QVERIFY(!sim.url().isEmpty());
    // The gateway setting takes a port, so only the simulator's port is written.
    p.executar({QStringLiteral("UPDATE TAVRO_NFE.PARAMETROS SET EDOC_PORTA = '%1'").arg(sim.porta())});
    const Processo ativo = rodar({QStringLiteral("sefaz"), QStringLiteral("--banco"), p.arquivo(), QStringLiteral("--cnpj"),
                                  QStringLiteral("12.345.670/0001-99"), QStringLiteral("--uf"), QStringLiteral("MT")});
    QCOMPARE(ativo.codigo, 0);
    QCOMPARE(ativo.json(0).value(QStringLiteral("resultado")).toInt(), 0);
    QCOMPARE(ativo.json(0).value(QStringLiteral("situacaoRetorno")).toString(), QStringLiteral("111"));
    // The gateway password must not appear in anything the simulator printed.
    QVERIFY(!sim.saida().contains(PlantaSefaz::kSenhaGateway));
    // The eighth digit 7: not a taxpayer, no registration to check.
    const Processo semCadastro = rodar({QStringLiteral("sefaz"), QStringLiteral("--banco"), p.arquivo(), QStringLiteral("--cnpj"),
                                        QStringLiteral("12.345.677/0001-99"), QStringLiteral("--uf"), QStringLiteral("MT")});
    QCOMPARE(semCadastro.codigo, 1);
    // With no registration to query, the result is -1 and the exit code is 1.
    QCOMPARE(semCadastro.json(0).value(QStringLiteral("resultado")).toInt(), -1);
  }

  // A CEP looked up at the postal-code simulator that checks the plant's access key, and
  // a search.
  void cep() {
    PlantaSefaz p;
    // The service and its texts are written before the simulator starts. Its address is written
    // only after the simulator reports it.
    configuracao::gravar(QStringLiteral("cep/servico"), QStringLiteral("3"));
    configuracao::gravar(QStringLiteral("cep/texto_inicial"), QStringLiteral("Inicio"));
    configuracao::gravar(QStringLiteral("cep/texto_final"), QStringLiteral("Fim"));
    Simulador sim({QStringLiteral("cep"), QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--banco"), p.arquivo()});
    QVERIFY(!sim.url().isEmpty());
    configuracao::gravar(QStringLiteral("cep/endereco"), sim.url());
    const Processo achado = rodar({QStringLiteral("cep"), QStringLiteral("--banco"), p.arquivo(), QStringLiteral("78005-000")});
    QCOMPARE(achado.codigo, 0);
    QCOMPARE(achado.json(0).value(QStringLiteral("resultado")).toInt(), 0);
    QCOMPARE(achado.json(0).value(QStringLiteral("CEP")).toString(), QStringLiteral("78005-000"));
    // A search by city and state instead of a CEP, which the simulator answers with two addresses.
    const Processo pesquisa = rodar({QStringLiteral("cep"), QStringLiteral("--banco"), p.arquivo(), QStringLiteral("--municipio"),
                                     QStringLiteral("cuiabá"), QStringLiteral("--uf"), QStringLiteral("MT")});
    QCOMPARE(pesquisa.codigo, 0);
    QCOMPARE(pesquisa.json(0).value(QStringLiteral("enderecos")).toArray().size(), 2);
    // Changing the final text after the simulator has started makes the next lookup refused, with
    // result 9 and exit 1. The output must not echo the changed text.
    configuracao::gravar(QStringLiteral("cep/texto_final"), QStringLiteral("Outro"));
    const Processo recusado = rodar({QStringLiteral("cep"), QStringLiteral("--banco"), p.arquivo(), QStringLiteral("78005-000")});
    QCOMPARE(recusado.codigo, 1);
    QCOMPARE(recusado.json(0).value(QStringLiteral("resultado")).toInt(), 9);
    QVERIFY(!recusado.linhas.join(u'\n').contains(QStringLiteral("Outro")));
  }

  // Each row is a malformed command line. "@" marks where entradaInvalida puts the plant's
  // database path; rows without it run with no database.
  void entradaInvalida_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("operação desconhecida") << QStringList{"webhook", "--banco", "@", "--romaneio", "100", "--operacao", "envio"};
    QTest::newRow("webhook sem romaneio") << QStringList{"webhook", "--banco", "@"};
    QTest::newRow("sefaz sem consulta") << QStringList{"sefaz", "--banco", "@"};
    QTest::newRow("sefaz com as duas") << QStringList{"sefaz", "--banco", "@", "--romaneio", "1", "--cnpj", "1"};
    QTest::newRow("cnpj sem uf") << QStringList{"sefaz", "--banco", "@", "--cnpj", "1"};
    QTest::newRow("cep e pesquisa") << QStringList{"cep", "--banco", "@", "78005-000", "--uf", "MT"};
    QTest::newRow("cep sem banco") << QStringList{"cep", "78005-000"};
    QTest::newRow("resposta desconhecida") << QStringList{"simulador", "webhook", "--responder", "talvez"};
    QTest::newRow("tls sem chave") << QStringList{"simulador", "cep", "--tls", "cert.pem"};
  }

  // Every row must end with exit code 2, distinct from 1 for a failed service call, and print a
  // reason on standard error; the reason is shown if the code differs.
  void entradaInvalida() {
    QFETCH(QStringList, argumentos);
    PlantaIntegracao p;
    argumentos.replaceInStrings(QStringLiteral("@"), p.arquivo());
    const Processo r = rodar(argumentos);
    QVERIFY2(r.codigo == 2, qPrintable(r.erros));
    QVERIFY(!r.erros.isEmpty());
  }
};

QTEST_MAIN(TstVerbosIntegracao)
#include "tst_verbos_integracao.moc"
