// The pass-through driver to the plant's server, against a real server: a private
// PostgreSQL the test script starts, reached through Debian's PostgreSQL ODBC driver and
// Qt's ODBC plugin. The statements are portable SQL (the plant's dialect stays the
// server's): this tests the driver, not the dialect.
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

QMap<QString, QString> estado() {
  QMap<QString, QString> e;
  QFile f(qEnvironmentVariable("EXPEDICAO_PG_ESTADO"));
  if (!f.open(QIODevice::ReadOnly)) return {{QStringLiteral("motivo"), QStringLiteral("o servidor de teste não foi iniciado")}};
  for (const QByteArray& linha : f.readAll().split('\n')) {
    const qsizetype igual = linha.indexOf('=');
    if (igual > 0) e.insert(QString::fromUtf8(linha.left(igual)), QString::fromUtf8(linha.mid(igual + 1)));
  }
  return e;
}

bool servidor(const QString& acao) {
  return QProcess::execute(QStringLiteral("sh"), {qEnvironmentVariable("EXPEDICAO_PG_SCRIPT"), acao,
                                                   qEnvironmentVariable("EXPEDICAO_PG_ESTADO")}) == 0;
}

// A database component on the plant's server, as the module's data module declares it.
std::unique_ptr<db::Database> naPlanta(const QString& senha = {}) {
  const auto e = estado();
  auto d = std::make_unique<db::Database>(QStringLiteral("Planta_Odbc"));
  d->setDriverName(QStringLiteral("ORACLE"));
  d->setParams({QStringLiteral("SERVER NAME=") + e[QStringLiteral("conexao")],
                QStringLiteral("USER NAME=") + e[QStringLiteral("usuario")],
                QStringLiteral("PASSWORD=") + (senha.isEmpty() ? e[QStringLiteral("senha")] : senha)});
  return d;
}

QVariant primeiro(db::Database& d, const QString& sql) {
  db::Query q;
  q.setDatabase(&d);
  q.setSql(sql);
  q.open();
  return q.eof() ? QVariant() : q.field(0).value();
}

const QString kCarga = QStringLiteral(
    "CREATE TABLE carga (id integer PRIMARY KEY, placa varchar(40), peso numeric(12,3), saida timestamp, "
    "obs varchar(200), foto bytea, chave bigint)");

}  // namespace

class TstOdbc : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    const auto e = estado();
    if (e.contains(QStringLiteral("motivo"))) QSKIP(qPrintable(QStringLiteral("sem servidor de teste: ") + e[QStringLiteral("motivo")]));
  }

  void init() {
    auto d = naPlanta();
    d->execSql(QStringLiteral("DROP TABLE IF EXISTS carga"));
    d->execSql(kCarga);
  }

  // Every kind of value goes and comes back as it was; NULL and an empty text go as NULL.
  void ligacoesETipos() {
    auto d = naPlanta();
    const QString inserir = QStringLiteral("INSERT INTO carga VALUES (:ID, :PLACA, :PESO, :SAIDA, :OBS, :FOTO, :CHAVE)");
    const QString aspas = QStringLiteral("O'Brien \"7\"; -- ção");
    d->execSql(inserir, {{"ID", 1}, {"PLACA", aspas}, {"PESO", 12.345}, {"SAIDA", QDateTime(QDate(2024, 6, 16), QTime(10, 30, 5))},
                         {"OBS", QVariant()}, {"FOTO", QByteArray("\x00\x01\xff", 3)}, {"CHAVE", 9007199254740993LL}});
    d->execSql(inserir, {{"ID", 2}, {"PLACA", QString()}, {"PESO", QVariant()}, {"SAIDA", QVariant()}, {"OBS", QStringLiteral("")},
                         {"FOTO", QVariant()}, {"CHAVE", QVariant()}});
    db::Query q;
    q.setDatabase(d.get());
    q.setSql(QStringLiteral("SELECT id, placa, peso, saida, obs, foto, chave, peso * 2 dobro FROM carga WHERE id = :ID OR id = :OUTRO "
                            "ORDER BY id"));
    q.paramByName(QStringLiteral("ID")).setValue(1);
    q.paramByName(QStringLiteral("OUTRO")).setAsString(QStringLiteral("2"));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.fieldNames(), (QStringList{"id", "placa", "peso", "saida", "obs", "foto", "chave", "dobro"}));
    const QList<db::Tipo> tipos = {db::Tipo::Numero, db::Tipo::Texto, db::Tipo::Numero, db::Tipo::Data,
                                   db::Tipo::Texto,  db::Tipo::Blob,  db::Tipo::Numero, db::Tipo::Numero};
    for (int k = 0; k < tipos.size(); ++k) QCOMPARE(q.field(k).dataType(), tipos[k]);
    QCOMPARE(q.fieldByName(QStringLiteral("PLACA")).asString(), aspas);
    QCOMPARE(q.fieldByName(QStringLiteral("PESO")).asString(), QStringLiteral("12,345"));
    QCOMPARE(q.fieldByName(QStringLiteral("DOBRO")).asString(), QStringLiteral("24,69"));
    QCOMPARE(q.fieldByName(QStringLiteral("SAIDA")).asDateTime(), QDateTime(QDate(2024, 6, 16), QTime(10, 30, 5)));
    QVERIFY(q.fieldByName(QStringLiteral("OBS")).isNull());
    QCOMPARE(q.fieldByName(QStringLiteral("FOTO")).asBytes(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(q.fieldByName(QStringLiteral("CHAVE")).asInteger(), 9007199254740993LL);
    q.next();
    for (const char* campo : {"PLACA", "PESO", "SAIDA", "OBS", "FOTO", "CHAVE"}) QVERIFY2(q.fieldByName(QLatin1String(campo)).isNull(), campo);
  }

  // Autocommit outside a transaction; a transaction commits or rolls back as a whole.
  void transacoes() {
    auto d = naPlanta();
    auto outra = naPlanta();
    d->startTransaction();
    d->execSql(QStringLiteral("INSERT INTO carga (id, placa) VALUES (1, 'desfeita')"));
    QCOMPARE(primeiro(*d, QStringLiteral("SELECT count(*) FROM carga")).toInt(), 1);
    QCOMPARE(primeiro(*outra, QStringLiteral("SELECT count(*) FROM carga")).toInt(), 0);
    d->rollback();
    QVERIFY(!d->inTransaction());
    d->startTransaction();
    d->execSql(QStringLiteral("INSERT INTO carga (id, placa) VALUES (2, 'confirmada')"));
    d->commit();
    d->execSql(QStringLiteral("INSERT INTO carga (id, placa) VALUES (3, 'sozinha')"));
    QCOMPARE(primeiro(*outra, QStringLiteral("SELECT string_agg(placa, ',' ORDER BY id) FROM carga")).toString(),
             QStringLiteral("confirmada,sozinha"));
  }

  // The server's refusal reaches the caller (and the error window) as a database error
  // with the server's words and the statement; a password never appears in it.
  void erros() {
    auto d = naPlanta();
    d->execSql(QStringLiteral("INSERT INTO carga (id) VALUES (1)"));
    const QString repetida = QStringLiteral("INSERT INTO carga (id) VALUES (1)");
    try {
      d->execSql(repetida);
      QFAIL("a chave repetida devia ser recusada");
    } catch (const db::Error& e) {
      QVERIFY2(e.mensagem().contains(QStringLiteral("carga_pkey")), qPrintable(e.mensagem()));
      QCOMPARE(e.sql(), repetida);
    }
    // The session goes on after a refusal.
    QCOMPARE(primeiro(*d, QStringLiteral("SELECT count(*) FROM carga")).toInt(), 1);
    auto errada = naPlanta(QStringLiteral("senha-errada-77"));
    try {
      errada->open();
      QFAIL("a senha errada devia ser recusada");
    } catch (const db::Error& e) {
      QVERIFY2(!e.mensagem().isEmpty() && !e.mensagem().contains(QStringLiteral("senha-errada-77")), qPrintable(e.mensagem()));
    }
    QVERIFY(!errada->connected());
  }

  // The connection's start-up statements run when it connects by itself; one that fails
  // leaves it unconnected, with the server's error.
  void partida() {
    auto d = naPlanta();
    d->afterConnect = [](db::Database& b) { b.execSql(QStringLiteral("SET application_name = 'expedicao'")); };
    QCOMPARE(primeiro(*d, QStringLiteral("SELECT current_setting('application_name')")).toString(), QStringLiteral("expedicao"));
    auto falha = naPlanta();
    falha->afterConnect = [](db::Database& b) { b.execSql(QStringLiteral("SET ROLE papel_que_nao_existe")); };
    QVERIFY_THROWS_EXCEPTION(db::Error, falha->open());
    QVERIFY(!falha->connected());
  }

  // A server that goes away and comes back: the statement that finds it gone fails in
  // words, and the next one runs on a new session, its start-up statements run again.
  void servidorQueCaiEVolta() {
    auto d = naPlanta();
    int partidas = 0;
    d->afterConnect = [&partidas](db::Database& b) {
      ++partidas;
      b.execSql(QStringLiteral("SET application_name = 'estacao'"));
    };
    d->open();
    QCOMPARE(primeiro(*d, QStringLiteral("SELECT count(*) FROM carga")).toInt(), 0);
    QVERIFY(servidor(QStringLiteral("desligar")));
    try {
      primeiro(*d, QStringLiteral("SELECT count(*) FROM carga"));
      QFAIL("o servidor desligado devia ser notado");
    } catch (const db::Error& e) {
      QVERIFY2(e.mensagem().contains(QStringLiteral("perdida")), qPrintable(e.mensagem()));
    }
    QVERIFY(servidor(QStringLiteral("religar")));
    QCOMPARE(primeiro(*d, QStringLiteral("SELECT current_setting('application_name')")).toString(), QStringLiteral("estacao"));
    QCOMPARE(partidas, 2);
  }
};

QTEST_GUILESS_MAIN(TstOdbc)
#include "tst_odbc.moc"
