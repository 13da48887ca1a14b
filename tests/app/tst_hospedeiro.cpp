// The host program as a newcomer runs it: a fresh data folder, the demo plant made on
// the first run, the module's window opened (offscreen) and closed.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TstHospedeiro : public QObject {
  Q_OBJECT

  QTemporaryDir casa_;

  QProcess* rodar(const QStringList& argumentos) {
    auto* p = new QProcess(this);
    p->setChildProcessModifier([] { ::umask(0); });  // a careless machine: everyone may read
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("XDG_DATA_HOME"), casa_.filePath(QStringLiteral("dados")));
    amb.insert(QStringLiteral("XDG_CONFIG_HOME"), casa_.filePath(QStringLiteral("config")));
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(amb);
    p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), argumentos);
    return p;
  }

 private Q_SLOTS:
  void primeiraExecucaoCriaAPlantaEAbreAJanela() {
    QProcess* p = rodar({QStringLiteral("--fechar-apos"), QStringLiteral("500")});
    QVERIFY(p->waitForFinished(120000));
    const QString saida = QString::fromUtf8(p->readAllStandardOutput());
    QCOMPARE(p->exitCode(), 0);
    QVERIFY2(saida.contains(QStringLiteral("Planta criada")), qPrintable(saida));
    QVERIFY2(saida.contains(QStringLiteral("Janela \"Expedição\" fechada.")), qPrintable(saida));
    QVERIFY(QFile::exists(casa_.filePath(QStringLiteral("dados/expedicao/planta.db"))));
    // The role's password went to the station's settings and the operators' digests to
    // the plant: with a mask that lets everyone read, both are still their owner's alone.
    for (const char* arquivo : {"config/expedicao/expedicao.conf", "dados/expedicao/planta.db",
                                "dados/expedicao/planta.db-autonomo", "dados/expedicao/planta.db-sequencias"}) {
      QCOMPARE(QFile::permissions(casa_.filePath(QString::fromLatin1(arquivo))),
               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    QCOMPARE(QFile::permissions(casa_.filePath(QStringLiteral("dados/expedicao"))),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    QProcess* segunda = rodar({QStringLiteral("--fechar-apos"), QStringLiteral("300"), QStringLiteral("--idioma"), QStringLiteral("3")});
    QVERIFY(segunda->waitForFinished(60000));
    const QString saida2 = QString::fromUtf8(segunda->readAllStandardOutput());
    QCOMPARE(segunda->exitCode(), 0);
    QVERIFY(!saida2.contains(QStringLiteral("Planta criada")));
    QVERIFY(saida2.contains(QStringLiteral("fechada.")));
  }

  void argumentoInvalido() {
    QProcess* p = rodar({QStringLiteral("--idioma"), QStringLiteral("9")});
    QVERIFY(p->waitForFinished(30000));
    QCOMPARE(p->exitCode(), 2);
    QVERIFY(p->readAllStandardError().contains("--idioma"));
  }
};

QTEST_GUILESS_MAIN(TstHospedeiro)
#include "tst_hospedeiro.moc"
