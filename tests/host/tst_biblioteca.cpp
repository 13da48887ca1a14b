// The module's life in the host's process: load, DBSync, Ex_F_ExpedicaoNovo, LibExit.
#include "base/Configuracao.h"
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Query.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "host/Biblioteca.h"
#include "host/DespachoIdioma.h"
#include "host/U_Datamodule_Library.h"
#include "host/U_Erro.h"
#include "host/U_TAVRO.h"
#include "shipping/U_ExpedicaoNovo.h"
#include "suporte/PlantaTeste.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <dlfcn.h>

namespace {


// Writes one TAVRO.TAVRO_SESSION row per pair, prefixing each name with "*BDE*" and numbering P
// from 1 in the order given. For example, {{"LANGUAGE", "3"}} becomes ('*BDE*LANGUAGE', '3', 1).
// DBSync reads these rows in P order and consumes them, so the order of the list is the order of
// the parameters that come back.
void sessao(PlantaTeste& p, const QList<QPair<QString, QString>>& linhas) {
  int n = 0;
  for (const auto& [nome, valor] : linhas) {
    const QVariantMap v{{QStringLiteral("N"), QString(QStringLiteral("*BDE*") + nome)}, {QStringLiteral("V"), valor}, {QStringLiteral("P"), ++n}};
    p.conexao()->executar(QStringLiteral("INSERT INTO TAVRO.TAVRO_SESSION VALUES (:N, :V, :P)"), v);
  }
}

}  // namespace

// Drives the library through its exported entry points, one case at a time. Each case ends with
// LibExit, so the global windows and the data module never carry over from one case to the next.
class TstBiblioteca : public QObject {
  Q_OBJECT

  OperadorRoteirizado operador_;

  // The windows' operator is installed by DBSync; the test answers instead.
  void roteirizar() {
    // A fresh operator drops the texts recorded by an earlier case. Installing it must come after
    // DBSync, because DBSync installs the windows' operator and would replace this one.
    operador_ = OperadorRoteirizado();
    Operador::definir(&operador_);
  }

 private Q_SLOTS:
  // Runs after every case, even one that never called DBSync. singletonsCriadosELiberadosEmOrdem
  // shows that a call with nothing to free does nothing.
  void cleanup() { biblioteca::LibExit(); }

  // inicializar alone, without DBSync, creates all six globals and sets the short date format to
  // dd/MM/yyyy.
  void singletonsCriadosELiberadosEmOrdem() {
    biblioteca::inicializar();
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro && DataModule_Library);
    QCOMPARE(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy"));
    QStringList ordem;
    // Each watcher runs while LibExit is destroying the object, so it checks that the global was
    // cleared before the object went. It also records the order of destruction in ordem, captured
    // by reference, which is safe only because LibExit runs synchronously inside this case.
    auto vigiar = [&](QObject* o, const QString& nome, auto globalNulo) {
      connect(o, &QObject::destroyed, this, [&ordem, nome, globalNulo] {
        QVERIFY(globalNulo());  // the global is null before its object goes
        ordem << nome;
      });
    };
    vigiar(F_PesquisaGlobal, QStringLiteral("1"), [] { return F_PesquisaGlobal == nullptr; });
    vigiar(F_PesquisaGlobal2, QStringLiteral("2"), [] { return F_PesquisaGlobal2 == nullptr; });
    vigiar(F_PesquisaGlobal5, QStringLiteral("3"), [] { return F_PesquisaGlobal5 == nullptr; });
    vigiar(F_PesquisaGlobal5Report, QStringLiteral("4"), [] { return F_PesquisaGlobal5Report == nullptr; });
    // The error window must go while the data module still exists; the data module goes last.
    vigiar(F_Erro, QStringLiteral("5"), [] { return F_Erro == nullptr && DataModule_Library != nullptr; });
    vigiar(DataModule_Library, QStringLiteral("6"), [] { return DataModule_Library == nullptr; });
    biblioteca::LibExit();
    // Expected order: the four search windows, then the error window, then the data module.
    QCOMPARE(ordem, (QStringList{"1", "2", "3", "4", "5", "6"}));
    biblioteca::LibExit();  // again, or without DBSync: nothing to do
  }

  void dbsyncLeParametrosEIdioma() {
    PlantaTeste p;
    sessao(p, {{QStringLiteral("SERVER NAME"), p.arquivo()}, {QStringLiteral("LANGUAGE"), QStringLiteral("3")},
               {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("2")}});
    biblioteca::DBSync(p.conexao().get());
    db::Database& banco = *DataModule_Library->Database1;
    // The parameters come back as "NAME=value" lines, in the order of P.
    QCOMPARE(banco.params(), (QStringList{QStringLiteral("SERVER NAME=") + p.arquivo(), "LANGUAGE=3", "DEFAULT COMPANY=2"}));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->idiomaAtivo(), 3);
    // With language 3 active, the translator returns the English text for this source string.
    QCOMPARE(QCoreApplication::translate("TF_Erro", "Copiar informações técnicas"), QStringLiteral("Copy technical details"));
    // DBSync deleted the rows it read, so a second read finds none.
    QCOMPARE(p.conexao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO.TAVRO_SESSION")).toInt(), 0);
    // Every query of the library now runs on the host's session.
    QCOMPARE(db::Database::porAlias(QStringLiteral("DATA_BASE"))->handle(), p.conexao());

    // A second DBSync closes every dataset and, with no rows, empties the list.
    db::Query aberta;
    aberta.setSql(QStringLiteral("SELECT * FROM DUAL"));
    aberta.open();
    // No rows are left in the session table, so this DBSync clears the parameters and resets the
    // language, besides closing the open query.
    biblioteca::DBSync(p.conexao().get());
    QVERIFY(!aberta.active());
    QVERIFY(banco.params().isEmpty());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->idiomaAtivo(), 1);
    // Back on language 1, the translation returns the source text unchanged.
    QCOMPARE(QCoreApplication::translate("TF_Erro", "Copiar informações técnicas"), QStringLiteral("Copiar informações técnicas"));
  }

  // Only a numeric value changes the language. A missing row, an empty value or non-numeric text
  // all fall back to language 1.
  void idioma_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("idioma");
    QTest::newRow("ausente") << QString() << 1;
    QTest::newRow("vazio") << QStringLiteral("") << 1;
    QTest::newRow("não numérico") << QStringLiteral("en") << 1;
    QTest::newRow("espanhol") << QStringLiteral("2") << 2;
  }

  void idioma() {
    QFETCH(QString, valor);
    QFETCH(int, idioma);
    PlantaTeste p;
    // A null valor means no row at all, which is a different case from a row holding an empty
    // string.
    if (!valor.isNull()) sessao(p, {{QStringLiteral("LANGUAGE"), valor}});
    biblioteca::DBSync(p.conexao().get());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->idiomaAtivo(), idioma);
  }

  // When the module connects by itself (no handle adopted), the session is prepared: the
  // role, the formats and the company from "DEFAULT COMPANY" (1 when missing or not a number).
  void conexaoPropria_data() {
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("esperada");
    QTest::newRow("informada") << QStringLiteral("2") << 2;
    QTest::newRow("ausente") << QString() << 1;
    QTest::newRow("não numérica") << QStringLiteral("abc") << 1;
  }

  void conexaoPropria() {
    QFETCH(QString, empresa);
    QFETCH(int, esperada);
    QTemporaryDir config;
    // The configuration path points at a temporary directory for this case only, before the role
    // password is recorded.
    qputenv("EXPEDICAO_CONFIG", config.path().toUtf8());
    configuracao::gravarSenhaPapel(QStringLiteral("PAPEL2026TESTE"));
    PlantaTeste p;
    // The role is created with the same password that was just recorded, so that the module's own
    // connection can enable it.
    p.executar({QStringLiteral("CREATE ROLE TAVRO_USER IDENTIFIED BY PAPEL2026TESTE")});
    QStringList linhas{QStringLiteral("SERVER NAME=") + p.arquivo(), QStringLiteral("USER NAME=EXPEDIDOR1")};
    if (!empresa.isNull()) linhas << QStringLiteral("DEFAULT COMPANY=") + empresa;
    sessao(p, {{QStringLiteral("SERVER NAME"), p.arquivo()}, {QStringLiteral("USER NAME"), QStringLiteral("EXPEDIDOR1")}});
    if (!empresa.isNull()) sessao(p, {{QStringLiteral("DEFAULT COMPANY"), empresa}});
    biblioteca::DBSync(p.conexao().get());
    // The host's session goes away: the next query connects with the host's parameters only.
    db::Database& banco = *DataModule_Library->Database1;
    // With no handle adopted, the next query opens its own connection from the parameters that
    // DBSync read.
    banco.setHandle(nullptr);
    // A company read as "2" gives 2; a missing or non-numeric value gives 1.
    QCOMPARE(tavro::EmpresaAtual().toInt(), esperada);
    QCOMPARE(tavro::UsuarioBanco(), QStringLiteral("EXPEDIDOR1"));
    QVERIFY(banco.handle() != p.conexao());
    // A wrong role password refuses the connection with the database's error.
    banco.close();
    configuracao::gravarSenhaPapel(QStringLiteral("ERRADA"));
    // After close, UsuarioBanco has to reconnect. The recorded password no longer matches the
    // role, so it throws db::Error.
    QVERIFY_THROWS_EXCEPTION(db::Error, tavro::UsuarioBanco());
    qunsetenv("EXPEDICAO_CONFIG");
  }

  void sessaoDeOutroDono() {
    PlantaTeste p;
    int qualquer = 0;
    // A pointer that is not a connection owned by this module is refused with db::Error.
    QVERIFY_THROWS_EXCEPTION(db::Error, biblioteca::DBSync(&qualquer));
  }

  // The limit is three hours, inclusive in both directions: 10800 seconds opens the window and
  // 10801 does not. A non-modal call ignores the difference entirely.
  void relogioDoServidor_data() {
    QTest::addColumn<bool>("modal");
    QTest::addColumn<int>("segundos");  // server clock ahead (+) or behind (-)
    QTest::addColumn<bool>("abre");
    QTest::newRow("três horas à frente") << true << 10800 << true;
    QTest::newRow("três horas atrás") << true << -10800 << true;
    QTest::newRow("três horas e um segundo à frente") << true << 10801 << false;
    QTest::newRow("três horas e um segundo atrás") << true << -10801 << false;
    QTest::newRow("não modal, qualquer diferença") << false << 99999 << true;
  }

  void relogioDoServidor() {
    QFETCH(bool, modal);
    QFETCH(int, segundos);
    QFETCH(bool, abre);
    PlantaTeste p;
    // Shifts the plant's server clock by the given number of seconds.
    p.database().execSql(QStringLiteral("ALTER SYSTEM SET ERP_RELOGIO = %1").arg(segundos));
    biblioteca::DBSync(p.conexao().get());
    roteirizar();
    bool mostrada = false;
    // Fires once Ex_F_ExpedicaoNovo's modal loop is running. Closing the window, if it is the
    // active modal one, is what lets that call return.
    QTimer::singleShot(50, this, [&] {
      if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == u"F_ExpedicaoNovo") {
        mostrada = true;
        w->close();
      }
    });
    biblioteca::Ex_F_ExpedicaoNovo(modal);
    if (modal) {
      QCOMPARE(mostrada, abre);
      QVERIFY(!F_ExpedicaoNovo);  // freed in both cases
      // When the window is refused, the only text the operator receives is the clock message.
      QCOMPARE(operador_.textos(), abre ? QStringList() : QStringList{"Data/hora do servidor é muito diferente do computador local."});
    } else {
      QVERIFY(F_ExpedicaoNovo && F_ExpedicaoNovo->isVisible());
      F_ExpedicaoNovo->close();
      // The global is cleared only after the close is processed, so QTRY waits on the event loop.
      QTRY_VERIFY(!F_ExpedicaoNovo);
    }
  }

  // The host loads the library by its file, possibly twice.
  void carregadaDuasVezes() {
    const QString caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/libexpedicao.so");
    // A second dlopen of the same path adds a reference to the already loaded library instead of
    // loading another copy.
    void* a = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW);
    void* b = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW);
    QVERIFY2(a && b, dlerror());
    auto sair = reinterpret_cast<void (*)()>(dlsym(a, "LibExit"));
    QVERIFY(sair && dlsym(a, "DBSync") && dlsym(a, "Ex_F_ExpedicaoNovo"));
    // Calls LibExit twice through the exported C symbol; the second call has nothing left to free.
    sair();
    sair();
    // Releases the handles in reverse order, one dlclose per dlopen.
    dlclose(b);
    dlclose(a);
  }
};

QTEST_MAIN(TstBiblioteca)
#include "tst_biblioteca.moc"
