// Figures of the data layer on the embedded engine (printed, never judged):
//  1. a box looked up by its number among N boxes through db::Query against a raw
//     prepared SQLite statement running the same translated text, on the same
//     connection (same pragmas), each side's statement kept prepared, the two taking
//     turns and going first in turn;
//  2. translation of statements: first time and from the cache;
//  3. a read-and-write sequence of 30 statements in one transaction (the shape of one
//     box read) through the data layer against the same statements run raw;
//  4. the cost of the server's decimal rules on a sum over 200 000 shipped boxes;
//  5. two stations on one plant: a group read's transaction and the other's waits;
//  6. a shift of statements built with literals: memory and caches.
#include "bench_db.h"

#include "db/Database.h"
#include "db/Datas.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace bench {

// A function-local static, created on first use. The other bench files reach it through
// bench_db.h, so all their output shares one stream.
QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

// Result and error text are discarded. Used for BEGIN and COMMIT around raw loops.
void bruto(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

sqlite3_stmt* preparar(sqlite3* db, const QString& sql) {
  sqlite3_stmt* s = nullptr;
  const QByteArray t = sql.toUtf8();
  // Any prepare failure stops the whole run with the engine's message. On success the caller owns
  // the statement and must finalize it.
  if (sqlite3_prepare_v2(db, t.constData(), -1, &s, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
  return s;
}

}  // namespace bench

namespace {

using bench::bruto;
using bench::preparar;
using bench::saida;

void criarCaixas(db::embutido::ConexaoEmbutida& c, int caixas) {
  // The schema goes through the layer, in the server's dialect with schema-qualified names.
  c.executar(QStringLiteral(
      "CREATE TABLE TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER(12) PRIMARY KEY, NUMERO_CAIXA VARCHAR2(20) NOT NULL, "
      "SEQUENCIAL_PRODUTO NUMBER(10), PESO NUMBER(12,3), QUANTIDADE NUMBER(10), DATA_PRODUCAO DATE, DATA_VALIDADE DATE, "
      "EXPEDIDO NUMBER(1) DEFAULT 0, CANCELADO NUMBER(1) DEFAULT 0)"));
  c.executar(QStringLiteral("CREATE INDEX TAVRO_PCP.IX_LOTE_ENTRADA_CAIXA ON TAVRO_PCP.LOTE_ENTRADA (NUMERO_CAIXA)"));
  c.executar(QStringLiteral("CREATE TABLE TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE NUMBER(12) PRIMARY KEY, "
                            "SEQUENCIAL_ITEM_PEDIDO NUMBER(12), NUMERO_CAIXA VARCHAR2(20), PESO NUMBER(12,3), DATA DATE)"));
  c.executar(QStringLiteral("CREATE TABLE TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER(12) PRIMARY KEY, "
                            "PESO_EXPEDIDO NUMBER(14,3), QUANTIDADE_EXPEDIDA NUMBER(10))"));
  // The single order item (1) that the sequence's ITEM parameter updates.
  c.executar(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO VALUES (1, 0, 0)"));
  sqlite3* db = c.nativo();
  // One transaction around all the inserts, so a million rows make a single commit.
  bruto(db, "BEGIN");
  // The raw statement names the table as one quoted identifier with the dot inside. The fixed
  // columns give quantity 1, dates as numbers of days (read back below through db::datas::deDias),
  // and EXPEDIDO and CANCELADO 0.
  sqlite3_stmt* s = preparar(db, QStringLiteral("INSERT INTO \"TAVRO_PCP.LOTE_ENTRADA\" VALUES (?1, ?2, ?3, ?4, 1, 45000.25, 45090, 0, 0)"));
  for (int k = 1; k <= caixas; ++k) {
    // Box numbers run 10000001 to 10000000 + caixas, stored as text.
    const QByteArray caixa = QByteArray::number(10000000 + k);
    sqlite3_bind_int(s, 1, k);
    sqlite3_bind_text(s, 2, caixa.constData(), static_cast<int>(caixa.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 3, k % 300);
    // Products cycle through 0–299, and weights run 10.00 to 19.99 in steps of 0.01.
    sqlite3_bind_double(s, 4, 10.0 + (k % 1000) / 100.0);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  bruto(db, "COMMIT");
}

void pesquisaPorCaixa(db::Database& banco, db::embutido::ConexaoEmbutida& c, int caixas, int vezes) {
  const QString sql = QStringLiteral(
      "SELECT L.ID_LOTE_ENTRADA, L.PESO, L.QUANTIDADE, L.DATA_PRODUCAO, L.EXPEDIDO, L.CANCELADO "
      "FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA");
  QVector<QByteArray> chaves;
  // A fixed seed gives each run the same keys, all of them among the boxes created:
  // bounded(caixas) is 0 to caixas − 1, plus 10000001.
  QRandomGenerator r(42);
  for (int k = 0; k < vezes; ++k) chaves.append(QByteArray::number(10000000 + 1 + static_cast<int>(r.bounded(caixas))));

  db::Query q;
  q.setDatabase(&banco);
  q.setSql(sql);
  // The raw side runs the translator's text for the very same SQL, on the same connection.
  sqlite3_stmt* s = preparar(c.nativo(), c.tradutor().traduzir(sql)->sql);
  double soma = 0;
  double somaBruta = 0;
  qint64 nsQuery = 0;
  qint64 nsBruto = 0;
  // The two run in turns of 500 lookups, so that a busy machine weighs on both alike,
  // and each goes first in every other turn.
  auto pelaCamada = [&](int inicio, int fim) {
    QElapsedTimer t;
    t.start();
    for (int k = inicio; k < fim; ++k) {
      q.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(QString::fromLatin1(chaves[k]));
      q.open();
      // Both sides read the same four columns: weight, id, the production day and EXPEDIDO.
      soma += q.fieldByName(QStringLiteral("PESO")).asFloat() + q.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asInteger();
      soma += q.fieldByName(QStringLiteral("DATA_PRODUCAO")).asDateTime().date().day() + q.fieldByName(QStringLiteral("EXPEDIDO")).asInteger();
      q.close();
    }
    nsQuery += t.nsecsElapsed();
  };
  auto direto = [&](int inicio, int fim) {
    QElapsedTimer t;
    t.start();
    for (int k = inicio; k < fim; ++k) {
      const QByteArray& chave = chaves[k];
      sqlite3_bind_text(s, 1, chave.constData(), static_cast<int>(chave.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(s) == SQLITE_ROW) {
        // Column 1 is PESO and column 0 is ID_LOTE_ENTRADA, in the SELECT's order.
        somaBruta += sqlite3_column_double(s, 1) + sqlite3_column_int64(s, 0);
        // The same values the layer hands out: the production date as a date and time.
        somaBruta += db::datas::deDias(sqlite3_column_double(s, 3)).date().day() + sqlite3_column_int64(s, 4);
      }
      // Reset keeps the prepared statement for the next key. The bind call on the next pass
      // replaces the text.
      sqlite3_reset(s);
    }
    nsBruto += t.nsecsElapsed();
  };
  // With 20000 lookups there are 40 turns. The layer goes first in turns 0, 2, 4… and the raw side
  // in the odd ones.
  for (int inicio = 0, turno = 0; inicio < vezes; inicio += 500, ++turno) {
    // The last turn is cut short when vezes is not a multiple of 500.
    const int fim = std::min(vezes, inicio + 500);
    if (turno % 2 == 0) {
      pelaCamada(inicio, fim);
      direto(inicio, fim);
    } else {
      direto(inicio, fim);
      pelaCamada(inicio, fim);
    }
  }
  sqlite3_finalize(s);
  // Microseconds per lookup: total nanoseconds / 1000 / vezes.
  const double porQuery = nsQuery / 1000.0 / vezes;
  const double porBruto = nsBruto / 1000.0 / vezes;
  saida() << QStringLiteral("pesquisa de caixa entre %1 caixas (%2 vezes): db::Query %3 us, SQLite direto %4 us, razão %5\n")
               .arg(caixas)
               .arg(vezes)
               .arg(porQuery, 0, 'f', 2)
               .arg(porBruto, 0, 'f', 2)
               .arg(porQuery / porBruto, 0, 'f', 2);
  // Uses both sums. Weights and ids are positive, so the branch prints nothing.
  if (soma < 0 || somaBruta < 0) saida() << "";
}

const QStringList& instrucoes() {
  // Eight statements in the server's dialect (NVL, DECODE, TRUNC, SYSDATE, TO_CHAR, the (+) outer
  // join), built once and shared by the translation and sequence figures.
  static const QStringList lista = {
      QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.PESO FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND NVL(L.CANCELADO,0) = 0"),
      QStringLiteral("SELECT NVL(SUM(I.PESO), 0) PESO, COUNT(*) QTDE FROM TAVRO_VEN.ITEM_PEDIDO_LOTE I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
      QStringLiteral("SELECT DECODE(L.EXPEDIDO, 1, 'S', 'N') EXPEDIDO, TRUNC(L.DATA_VALIDADE) - TRUNC(SYSDATE) DIAS FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = :ID"),
      QStringLiteral("SELECT L.NUMERO_CAIXA || ' - ' || TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY') DESCRICAO FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.ITEM_PEDIDO_LOTE I "
                     "WHERE L.NUMERO_CAIXA = I.NUMERO_CAIXA(+) AND L.ID_LOTE_ENTRADA = :ID"),
      QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, PESO, DATA) "
                     "VALUES (:SEQ, :ITEM, :NUMERO_CAIXA, :PESO, SYSDATE)"),
      QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = :ID"),
      QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET PESO_EXPEDIDO = NVL(PESO_EXPEDIDO, 0) + :PESO, QUANTIDADE_EXPEDIDA = QUANTIDADE_EXPEDIDA + 1 "
                     "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
      QStringLiteral("SELECT ROUND(PESO_EXPEDIDO / 1000, 3) TONELADAS FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
  };
  return lista;
}

void traducao(db::embutido::ConexaoEmbutida& c) {
  const int vezes = 200;
  QElapsedTimer t;
  t.start();
  for (int k = 0; k < vezes; ++k) {
    // The cache is cleared before each pass, so every one of the 200 × 8 translations is a first
    // one.
    c.tradutor().limparCache();
    for (const QString& s : instrucoes()) c.tradutor().traduzir(s);
  }
  // Per statement: e.g. a total of 1600 translations divides the microseconds by 1600.
  const double primeira = t.nsecsElapsed() / 1000.0 / (vezes * instrucoes().size());
  t.restart();
  // 50 times as many passes, 10000 × 8 lookups, all served from the cache filled above.
  for (int k = 0; k < vezes * 50; ++k) {
    for (const QString& s : instrucoes()) c.tradutor().traduzir(s);
  }
  const double cache = t.nsecsElapsed() / 1000.0 / (vezes * 50 * instrucoes().size());
  saida() << QStringLiteral("tradução por instrução (%1 instruções): primeira %2 us, do cache %3 us\n")
               .arg(instrucoes().size())
               .arg(primeira, 0, 'f', 2)
               .arg(cache, 0, 'f', 3);
}

// One box read: lookups, the shipped-box row, the stock and item updates, and reads
// that refresh the station, 30 statements in all.
void sequenciaDeLeitura(db::Database& banco, db::embutido::ConexaoEmbutida& c) {
  const int leituras = 300;
  QVector<int> ordem;
  // Indices 0–7 three times, then 0–5: 30 statements per reading.
  for (int k = 0; k < 30; ++k) ordem.append(k % instrucoes().size());
  // Each Query is created once and reused across readings, then freed with qDeleteAll at the end.
  QVector<db::Query*> queries;
  for (const QString& s : instrucoes()) {
    auto* q = new db::Query;
    q->setDatabase(&banco);
    q->setSql(s);
    queries.append(q);
  }
  int sequencial = 1;
  // Box number and ID follow the reading. SEQ grows on every call, i.e. 30 per reading, and is
  // never reset, so the raw part's inserts continue after the layer's keys and stay unique.
  auto valores = [&](int leitura) {
    return QVariantMap{{QStringLiteral("NUMERO_CAIXA"), QString::number(10000000 + leitura + 1)},
                       {QStringLiteral("ID"), leitura + 1},
                       {QStringLiteral("ITEM"), 1},
                       {QStringLiteral("PESO"), 12.5},
                       {QStringLiteral("SEQ"), sequencial++}};
  };
  QElapsedTimer t;
  t.start();
  for (int leitura = 0; leitura < leituras; ++leitura) {
    banco.startTransaction();
    for (int k : ordem) {
      db::Query* q = queries[k];
      const QVariantMap v = valores(leitura);
      // Every parameter the statement names is present in the map.
      for (db::Param& p : q->params()) p.setValue(v.value(p.name()));
      // Statements starting with S are the SELECTs: opened and read at their first field. The
      // others run with execSql.
      if (instrucoes()[k].startsWith(u'S')) {
        q->open();
        q->field(0).asString();
        q->close();
      } else {
        q->execSql();
      }
    }
    banco.commit();
  }
  const double porCamada = t.nsecsElapsed() / 1000.0 / leituras;

  QVector<sqlite3_stmt*> stmts;
  // The raw side is prepared from the same translated text the layer runs.
  for (const QString& s : instrucoes()) stmts.append(preparar(c.nativo(), c.tradutor().traduzir(s)->sql));
  t.restart();
  for (int leitura = 0; leitura < leituras; ++leitura) {
    bruto(c.nativo(), "BEGIN");
    for (int k : ordem) {
      sqlite3_stmt* s = stmts[k];
      const QVariantMap v = valores(leitura);
      for (int p = 1; p <= sqlite3_bind_parameter_count(s); ++p) {
        // The +1 skips the one-character prefix SQLite keeps in a parameter's name.
        const QString nome = QString::fromUtf8(sqlite3_bind_parameter_name(s, p) + 1);
        const QVariant x = v.value(nome);
        // Strings are bound as text and everything else as double, the integers ID, ITEM and SEQ
        // included.
        if (x.typeId() == QMetaType::QString) {
          const QByteArray b = x.toString().toUtf8();
          sqlite3_bind_text(s, p, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        } else {
          sqlite3_bind_double(s, p, x.toDouble());
        }
      }
      while (sqlite3_step(s) == SQLITE_ROW) sqlite3_column_text(s, 0);
      sqlite3_reset(s);
    }
    bruto(c.nativo(), "COMMIT");
  }
  const double porBruto = t.nsecsElapsed() / 1000.0 / leituras;
  for (sqlite3_stmt* s : stmts) sqlite3_finalize(s);
  qDeleteAll(queries);
  saida() << QStringLiteral("sequência de 30 instruções numa transação: camada %1 us, SQLite direto %2 us, razão %3\n")
               .arg(porCamada, 0, 'f', 1)
               .arg(porBruto, 0, 'f', 1)
               .arg(porCamada / porBruto, 0, 'f', 2);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // The first argument sets the number of boxes, 1000000 by default. Text that is not a number
  // gives 0.
  const int caixas = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
  QTemporaryDir pasta;
  auto c = db::embutido::ConexaoEmbutida::abrir({pasta.filePath(QStringLiteral("bench.db")), {}, std::nullopt, true});
  db::Database banco(QStringLiteral("Data_Base"));
  banco.setHandle(c);
  QElapsedTimer t;
  t.start();
  criarCaixas(*c, caixas);
  // Creation time is printed apart, outside every figure that follows.
  saida() << QStringLiteral("%1 caixas criadas em %2 s\n").arg(caixas).arg(t.elapsed() / 1000.0, 0, 'f', 1);
  // A second argument runs one part alone (for a profiler): pesquisa, traducao, sequencia.
  const QString parte = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
  if (parte.isEmpty() || parte == u"pesquisa") pesquisaPorCaixa(banco, *c, caixas, 20000);
  if (parte.isEmpty() || parte == u"traducao") traducao(*c);
  if (parte.isEmpty() || parte == u"sequencia") sequenciaDeLeitura(banco, *c);
  // A third argument sets the rows for the decimal figure, 200000 by default.
  if (parte.isEmpty() || parte == u"decimal") bench::somaDecimal(*c, argc > 3 ? QByteArray(argv[3]).toInt() : 200000);
  if (parte.isEmpty() || parte == u"estacoes") {
    // Given the database file's path rather than the open connection, once with groups of 10 boxes
    // and once with 40.
    for (int grupo : {10, 40}) bench::duasEstacoes(pasta.filePath(QStringLiteral("bench.db")), grupo);
  }
  // Runs last on this connection, after every other part.
  if (parte.isEmpty() || parte == u"turno") bench::turnoComLiterais(*c, 50000);
  return 0;
}
