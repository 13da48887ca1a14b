// The command line as a technician meets it: every verb answers --help and --version
// without a display, bad input is exit 2, a refused or failed run exit 1, and no run
// leaves a file behind that it was not asked to make.
#include "Verbos.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// Each case starts the built program as a child process with trabalho_ as its current folder and
// casa_ as its data and settings home, then checks three things: the exit code, a fragment of the
// text it wrote, and that trabalho_ is still empty.
class TstLinhaDeComando : public QObject {
  Q_OBJECT

  QTemporaryDir trabalho_;  // every run's current folder: it must stay empty
  QTemporaryDir casa_;      // data and settings folders

  // codigo stays -1 when the run timed out or ended abnormally, so it can never equal an expected
  // 0, 1 or 2.
  struct Processo {
    int codigo = -1;
    QString saida;
    QString erros;
  };

  // With no display at all: a window system opened by mistake aborts the run.
  Processo rodar(const QStringList& argumentos) {
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // All three are removed so that neither an inherited display nor a forced platform plugin is
    // available to a window opened by mistake.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) amb.remove(QString::fromLatin1(v));
    // Through these two variables the program's data and settings land under casa_, never in the
    // real home of the user running the tests.
    amb.insert(QStringLiteral("XDG_DATA_HOME"), casa_.filePath(QStringLiteral("dados")));
    amb.insert(QStringLiteral("XDG_CONFIG_HOME"), casa_.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(amb);
    p.setWorkingDirectory(trabalho_.path());
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), argumentos);
    // Closing standard input at once gives a verb that reads it, such as "db sql ... -", end of
    // input instead of a wait until the timeout.
    p.closeWriteChannel();
    // If the run does not end within 60 s, the child is killed and reaped, and the default
    // Processo with codigo -1 fails the caller's comparison.
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return {};
    }
    // An abnormal exit also maps to -1, so a code left by a crash or a signal is not taken for the
    // program's answer.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  void conferir(const QStringList& argumentos, int codigo, const QString& trecho) {
    const Processo r = rodar(argumentos);
    // The fragment is searched in both streams joined, because help goes to standard output while
    // errors go to standard error.
    const QString tudo = r.saida + r.erros;
    QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1, esperada %2:\n%3").arg(r.codigo).arg(codigo).arg(tudo)));
    QVERIFY2(tudo.contains(trecho), qPrintable(tudo));
    // trabalho_ is shared by every case, and Hidden counts dot files too, so any leftover makes
    // this case fail and, since the folder is never emptied, every case after it.
    const QStringList deixados = QDir(trabalho_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY2(deixados.isEmpty(), qPrintable(deixados.join(u", ")));
  }

 private Q_SLOTS:
  // Generated from the verbs the program has: a verb added later is covered too.
  void todoVerbo_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("trecho");
    // Each verb gives four rows; for nome "db init" that is {"db","init","--help"} tagged "db init
    // --help" and expecting "Uso: expedicao db init", while an empty nome stands for the host
    // program: no words prepended, tag "expedicao", usage "Uso: expedicao".
    for (const Verbo& v : verbos()) {
      const QStringList nome = v.nome.split(u' ', Qt::SkipEmptyParts);
      const QByteArray rotulo = (v.nome.isEmpty() ? QStringLiteral("expedicao") : v.nome).toUtf8();
      const QString uso = QStringLiteral("Uso: expedicao") + (v.nome.isEmpty() ? QString() : u' ' + v.nome);
      auto rotuloDe = [&](const char* caso) { return QByteArray(rotulo + caso); };
      QTest::newRow(rotuloDe(" --help").constData()) << nome + QStringList{"--help"} << 0 << uso;
      QTest::newRow(rotuloDe(" -h").constData()) << nome + QStringList{"-h"} << 0 << uso;
      // Only the "expedicao 0." prefix is checked, so any 0.x version passes.
      QTest::newRow(rotuloDe(" --version").constData()) << nome + QStringList{"--version"} << 0 << QStringLiteral("expedicao 0.");
      QTest::newRow(rotuloDe(" opção desconhecida").constData()) << nome + QStringList{"--xyz", "1"} << 2 << QStringLiteral("opção desconhecida: --xyz");
    }
  }

  void todoVerbo() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, trecho);
    conferir(argumentos, codigo, trecho);
  }

  void entradaRuim_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("trecho");
    auto linha = [](const char* rotulo, QStringList a, int codigo, const char* trecho) {
      QTest::newRow(rotulo) << a << codigo << QString::fromUtf8(trecho);
    };
    // Exit 2 is bad input, exit 1 a well-formed run that was refused or failed; a missing database
    // file, as in the "banco inexistente" rows, is 1.
    linha("verbo desconhecido", {"apagar"}, 2, "verbo desconhecido: apagar");
    linha("grupo sem verbo", {"db"}, 2, "falta o verbo de db");
    linha("grupo, ajuda", {"db", "--help"}, 0, "db sql");
    linha("grupo, verbo desconhecido", {"db", "planta.db"}, 2, "verbo desconhecido: db planta.db");
    // "--help" after "init" is taken as a request for help, not as the file name, and exits 0.
    linha("ajuda não é arquivo", {"db", "init", "--help"}, 0, "Uso: expedicao db init");
    linha("init sem arquivo", {"db", "init"}, 2, "falta o argumento <arquivo>");
    linha("init com argumento a mais", {"db", "init", "a.db", "b.db"}, 2, "argumento a mais: b.db");
    linha("init com opção de outro verbo", {"db", "init", "a.db", "--seed", "7"}, 2, "opção desconhecida: --seed");
    linha("demo, número que não é número", {"db", "demo", "x.db", "--caixas", "muitas"}, 2, "--caixas deve ser um número inteiro");
    linha("demo, data inválida", {"db", "demo", "x.db", "--data", "31/02/2024"}, 2, "--data deve ser dd/mm/aaaa");
    linha("demo, opção sem valor", {"db", "demo", "x.db", "--seed"}, 2, "falta o valor de --seed");
    linha("sql, parâmetro sem valor", {"db", "sql", "x.db", "select 1 from dual", ":c"}, 2, "forma :nome=valor");
    linha("sql, opção que não leva valor", {"db", "sql", "x.db", "select 1 from dual", "--json=sim"}, 2, "--json não leva valor");
    linha("sql, banco inexistente", {"db", "sql", "nao.db", "select 1 from dual"}, 1, "não encontrado");
    linha("hospedeiro, idioma fora da faixa", {"--idioma", "9"}, 2, "--idioma deve ser um número inteiro de 1 a 3");
    linha("hospedeiro, banco inexistente", {"--banco", "nao.db", "--fechar-apos", "100"}, 1, "banco não encontrado: nao.db");
    linha("hospedeiro, palavra solta", {"planta.db"}, 2, "verbo desconhecido: planta.db");
    linha("balança, velocidade que não é número", {"balanca", "--porta", "/dev/x", "--baud", "rápido"}, 2, "--baud deve ser");
    linha("balança, banco inexistente", {"balanca", "--banco", "nao.db", "--estacao", "X"}, 1, "banco não encontrado: nao.db");
    linha("balança, porta inexistente", {"balanca", "--porta", "/nao/existe"}, 1, "não existe ou está indisponível");
    linha("balança, pasta do arquivo inexistente", {"balanca", "--arquivo", "/nao/existe/peso.txt"}, 1, "/nao/existe");
    linha("simulador, modelo desconhecido", {"simulador", "balanca", "--pty", "--modelo", "OUTRA"}, 2, "modelo desconhecido: OUTRA");
    linha("simulador, link sem pty", {"simulador", "leitor", "--tcp", "0", "--link", "l"}, 2, "--link só vale com --pty");
  }

  void entradaRuim() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, trecho);
    conferir(argumentos, codigo, trecho);
  }


  // A TCP scale that refuses the connection: the station's message with the socket's reason.
  void balancaTcpRecusada() {
    // Listening on a free localhost port and closing it at once leaves a port number that now
    // refuses connections.
    QTcpServer fechado;
    QVERIFY(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    // The expected text ends in a line break right after the quoted address; the socket's reason
    // follows it and is not compared.
    conferir({"balanca", "--tcp", QStringLiteral("127.0.0.1:%1").arg(porta)}, 1,
             QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:%1\n").arg(porta));
  }
};

QTEST_GUILESS_MAIN(TstLinhaDeComando)
#include "tst_linha_de_comando.moc"
