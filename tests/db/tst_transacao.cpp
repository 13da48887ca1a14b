// Transactions on the embedded engine: autocommit outside one, atomic rollback inside
// one, a second session that writes its own log while the first holds a transaction,
// and a process killed in the middle of a transaction.
#include "db/Datas.h"
#include "db/Error.h"
#include "db/Query.h"
#include "suporte/BancoTeste.h"

#include <QProcess>
#include <QtTest>

namespace {

const QStringList kTabelas = {
    QStringLiteral("CREATE TABLE TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, NUMERO_LACRE VARCHAR2(40))"),
    QStringLiteral("CREATE TABLE TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER(10) PRIMARY KEY, NUMERO_CAIXA VARCHAR2(20) NOT NULL)"),
    QStringLiteral("CREATE TABLE TAVRO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(200)) "
                   "TABLESPACE AUTONOMO"),
    QStringLiteral("CREATE SEQUENCE TAVRO_MAT.SQ_INTEGRACAO_LOG"),
};

qint64 contar(db::Database& b, const QString& tabela) {
  db::Query q;
  q.setDatabase(&b);
  q.setSql(QStringLiteral("SELECT COUNT(*) N FROM ") + tabela);
  q.open();
  return q.fieldByName(QStringLiteral("N")).asInteger();
}

// The child process of the kill test: commits one manifest, then leaves a transaction
// with many boxes open and waits to be killed.
int filho(const QString& arquivo) {
  auto c = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  c->executar(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (1, 'confirmado')"));
  c->iniciarTransacao();
  c->executar(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (2, 'pendente')"));
  for (int k = 0; k < 5000; ++k) {
    c->executar(QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA VALUES (:ID, :CAIXA)"),
                {{QStringLiteral("ID"), k}, {QStringLiteral("CAIXA"), QString::number(900000 + k)}});
  }
  QTextStream(stdout) << "pronto" << Qt::endl;
  for (;;) QThread::sleep(1);
}

}  // namespace

class TstTransacao : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void autocommitForaDeTransacao() {
    BancoTeste b;
    b.executar(kTabelas);
    b.database().execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (1, NULL)"));
    QVERIFY(!b.database().inTransaction());
    auto outra = b.outraSessao();
    QCOMPARE(outra->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO")).toInt(), 1);
  }

  void falhaDentroDaTransacao() {
    BancoTeste b;
    b.executar(kTabelas);
    db::Database& d = b.database();
    d.startTransaction();
    QVERIFY_THROWS_EXCEPTION(db::Error, d.startTransaction());
    d.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (1, 'a')"));
    d.execSql(QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA VALUES (1, '123')"));
    try {
      d.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (1, 'repetido')"));
      QFAIL("a chave repetida devia falhar");
    } catch (const db::Error& e) {
      QVERIFY2(e.mensagem().startsWith(QStringLiteral("ORA-00001")), qPrintable(e.mensagem()));
      QVERIFY(e.sql().contains(QStringLiteral("repetido")));
    }
    // The failed statement undid only itself; the transaction is still open.
    QVERIFY(d.inTransaction());
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 1);
    d.rollback();
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 0);
    QCOMPARE(contar(d, QStringLiteral("TAVRO_PCP.LOTE_ENTRADA")), 0);
  }

  // The integration log is written by a session of its own while the station's session
  // holds a transaction that wrote the manifest; the log stays when that rolls back.
  void segundaSessaoGravaLogDuranteTransacao() {
    BancoTeste b;
    b.executar(kTabelas);
    db::Database& d = b.database();
    d.startTransaction();
    d.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (7, 'lacre')"));
    auto log = b.outraSessao();
    log->executar(QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_LOG VALUES (TAVRO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :D)"),
                  {{QStringLiteral("D"), QStringLiteral("envio do romaneio 7")}});
    // The station's session sees its own uncommitted manifest; the other does not.
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 1);
    QCOMPARE(log->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO")).toInt(), 0);
    d.rollback();
    QCOMPARE(contar(d, QStringLiteral("TAVRO_MAT.INTEGRACAO_LOG")), 1);
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 0);
  }

  // Two stations on one plant: a station's transaction holds the plant's write lock from
  // its first statement, so what it read stays true until it commits; the other station's
  // write waits as long as its setting allows and is then refused in plain words.
  void duasEstacoes() {
    BancoTeste b;
    b.executar(kTabelas);
    db::Database outra(QStringLiteral("Outra_Estacao"));
    outra.setParams({QStringLiteral("SERVER NAME=") + b.arquivo(), QStringLiteral("ESPERA BLOQUEIO=0,2")});
    db::Database& d = b.database();
    d.startTransaction();
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 0);
    try {
      outra.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (8, 'outra')"));
      QFAIL("a outra estação devia esperar e desistir");
    } catch (const db::Error& e) {
      QCOMPARE(e.codigo(), 54);
      QVERIFY2(e.mensagem().contains(QStringLiteral("outra estação está gravando")), qPrintable(e.mensagem()));
    }
    d.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (7, 'primeira')"));
    d.commit();
    outra.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO VALUES (8, 'outra')"));
    QCOMPARE(contar(d, QStringLiteral("TAVRO_VEN.ROMANEIO")), 2);
  }

  void processoMortoNoMeioDaTransacao() {
    BancoTeste b;
    b.executar(kTabelas);
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), b.arquivo()});
    QVERIFY(p.waitForStarted());
    QByteArray saida;
    QTRY_VERIFY_WITH_TIMEOUT((saida += p.readAllStandardOutput()).contains("pronto") || p.state() == QProcess::NotRunning, 60000);
    QCOMPARE(p.state(), QProcess::Running);
    p.kill();  // SIGKILL: no chance to clean up
    QVERIFY(p.waitForFinished());
    auto depois = b.outraSessao();
    QCOMPARE(depois->valor(QStringLiteral("SELECT NUMERO_LACRE FROM TAVRO_VEN.ROMANEIO")).toString(), QStringLiteral("confirmado"));
    QCOMPARE(depois->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA")).toInt(), 0);
    QCOMPARE(depois->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO")).toInt(), 1);
  }

  void contasESenhas() {
    BancoTeste b;
    b.executar({QStringLiteral("CREATE USER OPERADOR1 IDENTIFIED BY segredo1"), QStringLiteral("CREATE USER BLOQUEADO IDENTIFIED BY x1"),
                QStringLiteral("ALTER USER BLOQUEADO ACCOUNT LOCK"), QStringLiteral("CREATE ROLE TAVRO_USER IDENTIFIED BY PAPEL123")});
    auto certa = b.outraSessao(QStringLiteral("operador1"), QStringLiteral("segredo1"));
    QCOMPARE(certa->valor(QStringLiteral("SELECT USER FROM DUAL")).toString(), QStringLiteral("OPERADOR1"));
    // Wrong password, unknown user and a locked account get one and the same answer.
    QString primeira;
    for (const auto& [usuario, senha] : {std::pair{"OPERADOR1", "errada"}, {"NINGUEM", "segredo1"}, {"BLOQUEADO", "x1"}}) {
      try {
        b.outraSessao(QString::fromLatin1(usuario), QString::fromLatin1(senha));
        QFAIL("a sessão não devia abrir");
      } catch (const db::Error& e) {
        if (primeira.isEmpty()) primeira = e.mensagem();
        QCOMPARE(e.mensagem(), primeira);
      }
    }
    // Only a digest is kept; the role password is checked the same way and never shown.
    QVERIFY(!b.conexao()->valor(QStringLiteral("SELECT COUNT(*) FROM DUAL")).isNull());
    b.database().execSql(QStringLiteral("SET ROLE TAVRO_USER IDENTIFIED BY PAPEL123"));
    try {
      b.database().execSql(QStringLiteral("SET ROLE TAVRO_USER IDENTIFIED BY ERRADA99"));
      QFAIL("a senha do papel devia ser recusada");
    } catch (const db::Error& e) {
      QVERIFY(!e.sql().contains(QStringLiteral("ERRADA99")));
      QVERIFY(!e.mensagem().contains(QStringLiteral("ERRADA99")));
    }
    QFile arquivo(b.arquivo());
    arquivo.open(QIODevice::ReadOnly);
    const QByteArray bytes = arquivo.readAll();
    QVERIFY(!bytes.contains("segredo1"));
    QVERIFY(!bytes.contains("PAPEL123"));
  }

  // An account is made as asked or not at all, and a statement with a password never
  // echoes it, not even the word that was not understood.
  void opcoesDeContaSemEcoDaSenha_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("senha");
    QTest::newRow("opção desconhecida") << "CREATE USER NOVO IDENTIFIED BY segredo42 PASSWORD EXPIRE" << "segredo42";
    QTest::newRow("senha que começa por dígitos") << "CREATE USER NOVO IDENTIFIED BY 123abc" << "123abc";
    QTest::newRow("senha entre aspas sem fim") << "CREATE USER NOVO IDENTIFIED BY \"segr edo" << "segr edo";
    QTest::newRow("papel com sobra") << "SET ROLE TAVRO_USER IDENTIFIED BY segredo77 EXTRA" << "segredo77";
    QTest::newRow("alteração desconhecida") << "ALTER USER NOVO IDENTIFIED BY segredo88 PROFILE GERENTES" << "segredo88";
  }
  void opcoesDeContaSemEcoDaSenha() {
    QFETCH(QString, sql);
    QFETCH(QString, senha);
    BancoTeste b;
    try {
      b.database().execSql(sql);
      QFAIL("a instrução devia ser recusada");
    } catch (const db::Error& e) {
      QVERIFY2(!e.mensagem().contains(senha) && !e.sql().contains(senha), qPrintable(e.mensagem() + u'\n' + e.sql()));
      QVERIFY2(e.mensagem().startsWith(QStringLiteral("ORA-00922")), qPrintable(e.mensagem()));
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, b.outraSessao(QStringLiteral("NOVO"), senha));
  }

  void contaCriadaBloqueada() {
    BancoTeste b;
    b.executar({QStringLiteral("CREATE USER CONFERENTE IDENTIFIED BY conf2024 DEFAULT TABLESPACE USERS QUOTA 10M ON USERS "
                               "ACCOUNT LOCK")});
    QVERIFY_THROWS_EXCEPTION(db::Error, b.outraSessao(QStringLiteral("CONFERENTE"), QStringLiteral("conf2024")));
    b.executar({QStringLiteral("ALTER USER CONFERENTE ACCOUNT UNLOCK")});
    QCOMPARE(b.outraSessao(QStringLiteral("CONFERENTE"), QStringLiteral("conf2024"))->usuario(), QStringLiteral("CONFERENTE"));
    b.executar({QStringLiteral("ALTER USER CONFERENTE IDENTIFIED BY nova2025 ACCOUNT LOCK")});
    QVERIFY_THROWS_EXCEPTION(db::Error, b.outraSessao(QStringLiteral("CONFERENTE"), QStringLiteral("nova2025")));
  }

  // The server's clock can be moved for trying time rules, for every session of the file.
  void relogioDoServidor() {
    BancoTeste b;
    const QDateTime antes = QDateTime::currentDateTime();
    b.database().execSql(QStringLiteral("ALTER SYSTEM SET ERP_RELOGIO = 10800"));
    auto outra = b.outraSessao();
    db::Query q;
    q.setDatabase(&b.database());
    q.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    const qint64 diferenca = antes.secsTo(q.fieldByName(QStringLiteral("Data")).asDateTime());
    QVERIFY2(diferenca >= 10799 && diferenca <= 10805, qPrintable(QString::number(diferenca)));
    QVERIFY(outra->valor(QStringLiteral("SELECT SYSDATE - 0.1 FROM DUAL")).toDouble() > db::datas::paraDias(antes));
  }
};

int main(int argc, char* argv[]) {
  if (argc == 3 && QByteArray(argv[1]) == "--filho") return filho(QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv);
  TstTransacao t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_transacao.moc"
