// Accounts of the embedded engine: the operator login and the supervisor approval rely
// on a connection opened with a user name and a password being checked.

#include "db/Error.h"
#include "erp/Contas.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

namespace {

const QString kSenha = QStringLiteral("Cebola-Roxa-2024");

// Opens a connection as the module's login dialogs do: a database component of its own
// with the user and the password in its parameter list. Returns the engine's message on
// refusal, empty on success.
QString entrar(BancoTeste& b, const QString& usuario, const QString& senha, QString* usuarioConectado = nullptr) {
  db::Database login(QStringLiteral("Database_Login"));
  login.setParams({QStringLiteral("SERVER NAME=") + b.arquivo(), QStringLiteral("USER NAME=") + usuario,
                   QStringLiteral("PASSWORD=") + senha});
  try {
    login.open();
    if (usuarioConectado) *usuarioConectado = login.conexao().usuario();
    return {};
  } catch (const db::Error& e) {
    return e.mensagem();
  }
}

// Every file of the database: the main one and those named after it.
QByteArray conteudoDosArquivos(const QString& principal) {
  QByteArray tudo;
  const QFileInfo info(principal);
  for (const QString& parte : info.dir().entryList({info.fileName() + u'*'}, QDir::Files)) {
    QFile f(info.dir().filePath(parte));
    if (f.open(QIODevice::ReadOnly)) tudo += f.readAll();
  }
  return tudo;
}

}  // namespace

class TstContas : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void login_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("conecta");
    QTest::newRow("senha certa") << QStringLiteral("SUPERVISOR") << kSenha << true;
    QTest::newRow("usuário em minúsculas") << QStringLiteral("supervisor") << kSenha << true;
    QTest::newRow("senha errada") << QStringLiteral("SUPERVISOR") << QStringLiteral("cebola-roxa-2024") << false;
    QTest::newRow("senha vazia") << QStringLiteral("SUPERVISOR") << QString() << false;
    QTest::newRow("usuário desconhecido") << QStringLiteral("NINGUEM") << kSenha << false;
    QTest::newRow("conta bloqueada, senha certa") << QStringLiteral("EXPEDIDOR9") << kSenha << false;
  }
  void login() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(bool, conecta);
    static std::unique_ptr<PlantaTeste> b = [] {
      auto novo = std::make_unique<PlantaTeste>();
      erp::criarConta(novo->database(), QStringLiteral("SUPERVISOR"), kSenha);
      erp::criarConta(novo->database(), QStringLiteral("EXPEDIDOR9"), kSenha);
      erp::bloquearConta(novo->database(), QStringLiteral("EXPEDIDOR9"));
      return novo;
    }();
    QString conectado;
    const QString erro = entrar(*b, usuario, senha, &conectado);
    if (conecta) {
      QVERIFY2(erro.isEmpty(), qPrintable(erro));
      QCOMPARE(conectado, usuario.toUpper());
    } else {
      // Every refusal reads the same: nothing tells which part was wrong.
      QCOMPARE(erro, QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado"));
    }
  }

  // USER of a connection is its account; the rows it writes carry it.
  void usuarioDaConexao() {
    auto b = std::make_unique<PlantaTeste>();
    erp::criarConta(b->database(), QStringLiteral("EXPEDIDOR1"), kSenha);
    auto sessao = b->outraSessao(QStringLiteral("expedidor1"), kSenha);
    QCOMPARE(sessao->valor(QStringLiteral("select user \"USER\" from dual")).toString(), QStringLiteral("EXPEDIDOR1"));
    QVERIFY(sessao->valor(QStringLiteral("select uid \"CODIGO_USER\" from dual")).toLongLong() > 0);
  }

  // Neither a refused login nor a failed account statement repeats the password.
  void senhaNuncaNasMensagens() {
    auto b = std::make_unique<PlantaTeste>();
    const QString senha = QStringLiteral("Xq7-Picanha-Bovina-91");
    erp::criarConta(b->database(), QStringLiteral("SUPERVISOR"), senha);
    erp::criarPapelAplicacao(b->database(), senha + QStringLiteral("-papel"));
    QString erro;
    try {
      erp::criarConta(b->database(), QStringLiteral("SUPERVISOR"), senha);
    } catch (const db::Error& e) {
      erro = e.mensagem() + e.sql();
    }
    QVERIFY(!erro.isEmpty());
    QVERIFY(!erro.contains(senha));
    QVERIFY(!entrar(*b, QStringLiteral("SUPERVISOR"), senha + QStringLiteral("x")).contains(senha));
  }

  // The database's files hold only the password's salted digest.
  void senhaNaoFicaNosArquivos() {
    QString arquivo;
    const QString senha = QStringLiteral("Xq7-Picanha-Bovina-91");
    {
      auto b = std::make_unique<PlantaTeste>();
      arquivo = b->arquivo();
      erp::criarConta(b->database(), QStringLiteral("SUPERVISOR"), senha);
      erp::criarPapelAplicacao(b->database(), senha);
      QVERIFY(entrar(*b, QStringLiteral("SUPERVISOR"), senha).isEmpty());
      const QByteArray conteudo = conteudoDosArquivos(arquivo);
      QVERIFY(conteudo.size() > 10000);
      QVERIFY(!conteudo.contains(senha.toUtf8()));
      QVERIFY(!conteudo.contains(senha.toUtf8().toBase64()));
      QVERIFY(conteudo.contains("pbkdf2-sha256$"));
    }
  }

  // The application role's password is checked the same way.
  void papelDaAplicacao_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("senha do papel") << QStringLiteral("ABCD1234EFGH5678IJKL9012MNOPQ") << true;
    QTest::newRow("senha errada") << QStringLiteral("ABCD1234EFGH5678IJKL9012MNOPX") << false;
  }
  void papelDaAplicacao() {
    QFETCH(QString, senha);
    QFETCH(bool, aceita);
    auto b = std::make_unique<PlantaTeste>();
    erp::criarPapelAplicacao(b->database(), QStringLiteral("ABCD1234EFGH5678IJKL9012MNOPQ"));
    QString erro;
    try {
      b->database().execSql(QStringLiteral("SET ROLE TAVRO_USER IDENTIFIED BY ") + senha);
    } catch (const db::Error& e) {
      erro = e.mensagem() + e.sql();
    }
    QCOMPARE(erro.isEmpty(), aceita);
    QVERIFY(!erro.contains(senha));
  }

  // Account statements take no binds, so what goes into them is checked first.
  void contaRecusaNomesESenhasPerigosos_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::newRow("nome com espaço e instrução") << QStringLiteral("X IDENTIFIED BY Y; DROP USER SYSTEM") << kSenha;
    QTest::newRow("nome entre aspas") << QStringLiteral("\"SYSTEM\"") << kSenha;
    QTest::newRow("senha com aspas") << QStringLiteral("OPERADOR") << QStringLiteral("abc\" ACCOUNT LOCK");
    QTest::newRow("senha vazia") << QStringLiteral("OPERADOR") << QString();
  }
  void contaRecusaNomesESenhasPerigosos() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    auto b = std::make_unique<PlantaTeste>();
    QVERIFY_THROWS_EXCEPTION(db::Error, erp::criarConta(b->database(), usuario, senha));
    QVERIFY(!entrar(*b, QStringLiteral("OPERADOR"), senha).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstContas)
#include "tst_contas.moc"
