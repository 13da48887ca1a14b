// A plant's files and the station's settings as the machine's other users see them, and
// a plant build that is interrupted: under a permissive mask everything secret is still
// created for its owner alone, and a killed build leaves nothing under the plant's name.
#include "ExecutarVerbo.h"
#include "base/Configuracao.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

namespace {

// The mode bits as the system reports them (0600, 0700...).
int modo(const QString& caminho) {
  struct stat info{};
  if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 0777);
}

QString programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"); }

}  // namespace

class TstArquivosPlanta : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  mode_t mascaraAnterior_ = 0;

 private Q_SLOTS:
  void initTestCase() { mascaraAnterior_ = ::umask(0); }
  void cleanupTestCase() { ::umask(mascaraAnterior_); }

  void plantaNovaSoDoDono_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("db init") << QStringList{"db", "init", "@"};
    QTest::newRow("db demo") << QStringList{"db", "demo", "@", "--caixas", "300", "--romaneios", "3"};
  }

  void plantaNovaSoDoDono() {
    QFETCH(QStringList, argumentos);
    const QString banco = pasta_.filePath(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".db"));
    argumentos.replaceInStrings(QStringLiteral("@"), banco);
    const ResultadoVerbo r = executarVerbo(argumentos);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    for (const QString& f : db::embutido::ConexaoEmbutida::arquivos(banco)) QCOMPARE(modo(f), 0600);
    // Nothing of the build is left beside it.
    QCOMPARE(QDir(pasta_.path()).entryList({QStringLiteral(".*criando*")}, QDir::Files | QDir::Hidden), QStringList());
  }

  // The settings hold the role's password: the folder and the file are the owner's from
  // the start, and a file left readable by an older version is closed on the next write.
  void configuracoesSoDoDono() {
    const QString pasta = pasta_.filePath(QStringLiteral("config/expedicao"));
    qputenv("EXPEDICAO_CONFIG", QFile::encodeName(pasta));
    configuracao::gravarSenhaPapel(QStringLiteral("segredo"));
    QCOMPARE(modo(pasta), 0700);
    QCOMPARE(modo(pasta + QStringLiteral("/expedicao.conf")), 0600);
    QCOMPARE(configuracao::senhaPapel(), QStringLiteral("segredo"));
    QFile::setPermissions(pasta + QStringLiteral("/expedicao.conf"), QFile::Permissions(0x6644));
    configuracao::gravar(QStringLiteral("banco/usuario"), QStringLiteral("EXPEDIDOR1"));
    QCOMPARE(modo(pasta + QStringLiteral("/expedicao.conf")), 0600);
    QCOMPARE(configuracao::senhaPapel(), QStringLiteral("segredo"));
    qunsetenv("EXPEDICAO_CONFIG");
  }

  void plantaAbertaAOutrosEAvisada() {
    const QString banco = pasta_.filePath(QStringLiteral("aberta.db"));
    QCOMPARE(executarVerbo({"db", "init", banco}).codigo, 0);
    QVERIFY(executarVerbo({"db", "sql", banco, "select 1 from dual"}).erros.isEmpty());
    QFile::setPermissions(banco, QFile::Permissions(0x6644));
    const ResultadoVerbo r = executarVerbo({"db", "sql", banco, "select 1 from dual"});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.erros.count(QStringLiteral("aviso: outros usuários podem ler o banco da planta")), 1);
    QVERIFY(r.erros.contains(banco));
  }

  // A build stopped half way: the progress was on standard error, and nothing is left
  // under the plant's name nor beside it.
  void demoInterrompida() {
    const QString banco = pasta_.filePath(QStringLiteral("grande.db"));
    QProcess p;
    p.start(programa(), {"db", "demo", banco, "--caixas", "2000000", "--romaneios", "2000"});
    QByteArray erros;
    QTRY_VERIFY_WITH_TIMEOUT((erros += p.readAllStandardError()).contains("romaneios 10%"), 60000);
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);  // ended by the signal, as a shell expects
    QVERIFY2(erros.contains("db demo: cadastros"), erros.constData());
    const QStringList deixados =
        QDir(pasta_.path()).entryList({QStringLiteral("*grande*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    QVERIFY2(deixados.isEmpty(), qPrintable(deixados.join(u", ")));
  }
};

QTEST_GUILESS_MAIN(TstArquivosPlanta)
#include "tst_arquivos_planta.moc"
