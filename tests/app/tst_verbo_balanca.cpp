// "expedicao balanca" and "expedicao simulador": the technicians' scale monitor, read
// against the simulator on a pseudo-terminal, straight or from the station's parameters.
#include "ExecutarVerbo.h"
#include "devices/ArquivoIni.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/SimuladorBalanca.h"

#include <QProcess>
#include <QtTest>

namespace {

// The verb is split on spaces, so rodar("simulador balanca", {"--pty"}) runs
// {"simulador","balanca","--pty"}.
ResultadoVerbo rodar(const char* verbo, const QStringList& argumentos) {
  return executarVerbo(QString::fromLatin1(verbo).split(u' ') + argumentos);
}

}  // namespace

class TstVerboBalanca : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

 private Q_SLOTS:
  // The verb runs in this process, so the default locale set here makes it print weights with a
  // decimal comma, as in "12,345" below.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

  void argumentosInvalidos_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    // An empty argument list gives no source at all and is refused with the same message as two
    // sources.
    QTest::newRow("sem origem") << QStringList{} << QStringLiteral("informe uma e só uma origem");
    QTest::newRow("duas origens") << QStringList{"--porta", "/dev/x", "--tcp", "h:1"} << QStringLiteral("uma e só uma");
    QTest::newRow("banco sem estação") << QStringList{"--banco", "x.db"} << QStringLiteral("--banco e --estacao andam juntos");
    QTest::newRow("opção desconhecida") << QStringList{"--porta", "/dev/x", "--velocidade", "9600"}
                                        << QStringLiteral("opção desconhecida: --velocidade");
    QTest::newRow("rotina desconhecida") << QStringList{"--porta", "/dev/x", "--rotina", "XYZ"}
                                         << QStringLiteral("rotina desconhecida: XYZ");
    QTest::newRow("tcp sem porta") << QStringList{"--tcp", "balanca"} << QStringLiteral("--tcp deve ser HOST:PORTA");
    QTest::newRow("baud que não é número") << QStringList{"--porta", "/dev/x", "--baud", "rápido"}
                                           << QStringLiteral("--baud deve ser um número inteiro");
    // "COM3" after a complete set of options is an extra positional word, not a port.
    QTest::newRow("argumento a mais") << QStringList{"--porta", "/dev/x", "COM3"} << QStringLiteral("argumento a mais: COM3");
  }

  void argumentosInvalidos() {
    QFETCH(QStringList, argumentos);
    const ResultadoVerbo r = rodar("balanca", argumentos);
    QCOMPARE(r.codigo, 2);
    QFETCH(QString, mensagem);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
  }

  void simuladorArgumentosInvalidos() {
    // These are refused as input errors: no transport, two transports, and a device kind the
    // simulator does not have.
    QCOMPARE(rodar("simulador balanca", {}).codigo, 2);
    QCOMPARE(rodar("simulador balanca", {"--pty", "--tcp", "4001"}).codigo, 2);
    QCOMPARE(rodar("simulador impressora", {"--pty"}).codigo, 2);
    QVERIFY(rodar("simulador balanca", {"--pty", "--modelo", "OUTRA"}).erros.contains(u"modelo desconhecido: OUTRA"));
  }

  void monitorNumaPorta() {
    SimuladorBalanca balanca(QStringLiteral("TOLEDO"));
    // The pseudo-terminal is opened in this process; its endereco is the path handed to --porta.
    QVERIFY(balanca.linha().abrirPty());
    balanca.setIntervalo(10);
    balanca.setPeso(12.345, 2);
    balanca.iniciar();
    const ResultadoVerbo r = rodar("balanca", {"--porta", balanca.linha().endereco(), "--rotina", "toledo", "--quadros", "6",
                                             "--pasta", pasta_.path()});
    QCOMPARE(r.codigo, 0);
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    // --quadros 6 makes the monitor stop after exactly six frames; the last must be stable, and at
    // least one earlier frame unstable.
    QCOMPARE(linhas.size(), 6);
    // Each line is the raw frame, the weight in the default locale and the state, separated by
    // tabs.
    QCOMPARE(linhas.last(), QStringLiteral("E 012345\t12,345\testável"));
    QVERIFY(r.saida.contains(QStringLiteral("\tinstável")));
  }

  // The two tools as a technician runs them: the simulator prints where the scale is, a
  // weight typed on its input goes on the scale, the monitor reads it; Ctrl+C ends both.
  void processos() {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao");
    QProcess simulador;
    simulador.start(programa, {"simulador", "balanca", "--pty", "--modelo", "DIGITRON", "--intervalo", "20"});
    QVERIFY(simulador.waitForReadyRead(5000));
    // The simulator's first line is "porta: <path>"; mid(7) drops the seven characters of "porta:
    // " and keeps the path.
    const QString linha = QString::fromUtf8(simulador.readLine()).trimmed();
    QVERIFY2(linha.startsWith(u"porta: /dev/pts/"), qPrintable(linha));
    // A weight typed with a decimal comma, "3,25", shows up in the frame as S003250 and is printed
    // as 3,250.
    simulador.write("3,25\n");
    QProcess monitor;
    monitor.start(programa, {"balanca", "--porta", linha.mid(7), "--rotina", "DIGITRON", "--pasta", pasta_.path()});
    QByteArray lido;
    // The C++ literal holds a backslash followed by x02, so the expected output has the frame's
    // start byte printed in escaped form.
    QTRY_VERIFY_WITH_TIMEOUT((lido += monitor.readAllStandardOutput()).contains("\\x02S003250\t3,250\testável"), 10000);
    for (QProcess* p : {&monitor, &simulador}) {
      // Both must then end normally with exit code 0, not by the signal.
      p->terminate();  // SIGTERM, handled as Ctrl+C is
      QVERIFY(p->waitForFinished(5000));
      QCOMPARE(p->exitStatus(), QProcess::NormalExit);
      QCOMPARE(p->exitCode(), 0);
    }
  }

  // The station's own parameters: a TOLEDO on COM3, which PORT.INI maps to the simulator.
  void monitorDaEstacao() {
    const QString banco = pasta_.filePath(QStringLiteral("planta.db"));
    QCOMPARE(rodar("db init", {banco}).codigo, 0);
    // These rows make station DOCA1 a stable-character-E, three-decimal TOLEDO on port 'com3'; the
    // station is asked for as "doca1" and PORT.INI is keyed "COM3", so both lookups have to ignore
    // case.
    for (const char* sql : {
             "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')",
             "INSERT INTO TAVRO_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (1, 'TOLEDO', 'F')",
             "INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, INICIO_STRING, "
             "FIM_STRING, CARACTER_ESTAB, CARACTER_ZERADA, NUMERO_DECIMAIS, BITS_SEGUNDOS) "
             "VALUES (10, 1, 'DOCA1', 2, 3, 'E', 'O', 3, 9600)",
             "INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, ID_BALANCA, "
             "PADRAO, DESCRICAO_BALANCA, COMUNICACAO, PORTA) VALUES (100, 10, 1, 1, 'Doca 1', 'S', 'com3')"}) {
      QCOMPARE(rodar("db sql", {banco, QString::fromUtf8(sql)}).codigo, 0);
    }
    SimuladorBalanca balanca(QStringLiteral("TOLEDO"));
    QVERIFY(balanca.linha().abrirPty());
    balanca.setIntervalo(10);
    balanca.setPeso(7.5);
    balanca.iniciar();
    // The configuration folder is set before PORT.INI is written, so the file and the verb's later
    // lookup both use pasta_.
    PastaConfiguracoes::definir(pasta_.path());
    ArquivoIni(PastaConfiguracoes::portIni())
        .gravarSecao(QStringLiteral("Portas"), {{QStringLiteral("COM3"), balanca.linha().endereco()}});
    const ResultadoVerbo r = rodar("balanca", {"--banco", banco, "--estacao", "doca1", "--quadros", "3"});
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    // 7.5 with three decimals gives the frame digits 007500 and the printed weight 7,500.
    QVERIFY2(r.saida.endsWith(QStringLiteral("E 007500\t7,500\testável\n")), qPrintable(r.saida));

    // DOCA9 has no PARAMETRO_BALANCA row: the run is refused with 1, and the station name comes
    // back in upper case.
    const ResultadoVerbo semEstacao = rodar("balanca", {"--banco", banco, "--estacao", "doca9"});
    QCOMPARE(semEstacao.codigo, 1);
    QVERIFY(semEstacao.erros.contains(QStringLiteral("Estação de Trabalho DOCA9 não parametrizada")));
  }
};

QTEST_GUILESS_MAIN(TstVerboBalanca)
#include "tst_verbo_balanca.moc"
