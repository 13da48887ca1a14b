// The dataset as the ERP's windows use it: parameters, navigation, fields and their
// conversions, locate and bookmarks, cached updates and events.
#include "db/Error.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/Transacao.h"
#include "suporte/BancoTeste.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Exercises db::Query against a seeded table of stoppage reasons, driven the way a screen drives
// it. Motivos creates and fills the table through BancoTeste and holds the UpdateSql whose insert,
// modify and delete statements a cached query replays on applyUpdates. abrir opens a query over
// the table, and conteudo reads the stored rows from a second session, where work the fixture's
// own connection has not committed stays invisible. Each slot builds its own Motivos, so every
// case starts from the same three rows. The cached cases follow the order edit or append, post,
// applyUpdates inside a transaction, commit, then commitUpdates.
class Motivos : public BancoTeste {
 public:
  // Row 1 has a date and weight 12.5, row 2 has an observation and weight 1234.5678, and row 3
  // leaves every optional column null; the conversion, locate and model tests rely on exactly
  // these values.
  Motivos() {
    executar({QStringLiteral("CREATE TABLE TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO NUMBER(5) PRIMARY KEY, "
                             "DESCRICAO_MOTIVO VARCHAR2(100) NOT NULL, OBSERVACAO VARCHAR2(200), DATA DATE, PESO NUMBER(12,3))"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'Almoço', NULL, TO_DATE('16/06/2024','DD/MM/YYYY'), 12.5)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'Falta de caixa', 'doca 2', NULL, 1234.5678)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'Manutenção', NULL, NULL, NULL)")});
    // Modify and delete find the row by :OLD_ID_MOTIVO_PARALISACAO, the key as it was read, so a
    // post that changes the key (2 to 20 in atualizacoesEmCache) still updates the stored row.
    // Insert lists three columns only, so DATA and PESO of appended rows reach the table as null.
    atualizacao.insertSql = {QStringLiteral("insert into TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO, OBSERVACAO)"),
                             QStringLiteral("values (:ID_MOTIVO_PARALISACAO, :DESCRICAO_MOTIVO, :OBSERVACAO)")};
    atualizacao.modifySql = {QStringLiteral("update TAVRO_PCP.MOTIVO_PARALISACAO set ID_MOTIVO_PARALISACAO = :ID_MOTIVO_PARALISACAO,"),
                             QStringLiteral(" DESCRICAO_MOTIVO = :DESCRICAO_MOTIVO, OBSERVACAO = :OBSERVACAO"),
                             QStringLiteral("where ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")};
    atualizacao.deleteSql = {QStringLiteral("delete from TAVRO_PCP.MOTIVO_PARALISACAO where ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")};
  }

  // The query binds to its connection by the alias "data_base". setUpdateObject receives the
  // address of the fixture's member, so the Motivos must outlive the query; each test declares m
  // before q, so q is destroyed first.
  std::unique_ptr<db::Query> abrir(bool cache = true) {
    auto q = std::make_unique<db::Query>(QStringLiteral("data_base"));
    q->setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY ID_MOTIVO_PARALISACAO"));
    q->setCachedUpdates(cache);
    q->setUpdateObject(&atualizacao);
    q->open();
    return q;
  }

  // The stored reasons as "id=description/observation;...", read by another session.
  QString conteudo() {
    QStringList l;
    // A null OBSERVACAO concatenates as empty text, which is why rows read as "1=Almoço/" with
    // nothing after the slash.
    for (const auto& r : outraSessao()->consultar(QStringLiteral(
             "SELECT ID_MOTIVO_PARALISACAO || '=' || DESCRICAO_MOTIVO || '/' || OBSERVACAO FROM TAVRO_PCP.MOTIVO_PARALISACAO "
             "ORDER BY ID_MOTIVO_PARALISACAO"))) {
      l << r[0].toString();
    }
    return l.join(u';');
  }

  // Shared by every query abrir opens and by eventos, which points its query at it directly;
  // atualizaSemGravar copies it to replace one statement.
  db::UpdateSql atualizacao;
};

}  // namespace

class TstQuery : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // After open the cursor sits on the first row and bof is already true. Field names match
  // regardless of case, so the lowercase name finds the column. The backward loop ends when prior
  // steps before the first row.
  void navegacao() {
    Motivos m;
    auto q = m.abrir();
    QCOMPARE(q->recordCount(), 3);
    QVERIFY(q->bof());
    QStringList vistos;
    for (q->first(); !q->eof(); q->next()) vistos << q->fieldByName(QStringLiteral("id_motivo_paralisacao")).asString();
    QCOMPARE(vistos, (QStringList{"1", "2", "3"}));
    vistos.clear();
    for (q->last(); !q->bof(); q->prior()) vistos << q->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).asString();
    QCOMPARE(vistos, (QStringList{"3", "2", "1"}));
    // An unknown field name throws db::Error instead of returning an empty field.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->fieldByName(QStringLiteral("NAO_EXISTE")));
  }

  void parametros() {
    Motivos m;
    db::Query q;
    // The text has three placeholders, :Chave, :CHAVE and :1, but only two parameters, because
    // names compare regardless of case and a repeated name is one parameter.
    q.setSql(QStringList{QStringLiteral("SELECT DESCRICAO_MOTIVO FROM TAVRO_PCP.MOTIVO_PARALISACAO"),
                         QStringLiteral("WHERE ID_MOTIVO_PARALISACAO = :Chave OR ID_MOTIVO_PARALISACAO = :CHAVE + :1")});
    QCOMPARE(q.params().size(), 2);
    // With chave = 1 and :1 bound as the text "2", the WHERE matches id 1 and id 1 + 2 = 3, which
    // gives the two rows checked below.
    q.paramByName(QStringLiteral("chave")).setAsInteger(1);
    q.paramByName(QStringLiteral("1")).setAsString(QStringLiteral("2"));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QVERIFY_THROWS_EXCEPTION(db::Error, q.paramByName(QStringLiteral("OUTRO")));
    // A parameter keeps its value when the text changes but still names it.
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO = :CHAVE"));
    // setSql closes the open query, so it has to be opened again; the kept CHAVE value of 1
    // selects "Almoço".
    QVERIFY(!q.active());
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("Almoço"));
  }

  void conversoes() {
    Motivos m;
    auto q = m.abrir();
    // These references stay bound to their columns and show whichever row is current after next().
    db::Field& peso = q->fieldByName(QStringLiteral("PESO"));
    db::Field& data = q->fieldByName(QStringLiteral("DATA"));
    db::Field& obs = q->fieldByName(QStringLiteral("OBSERVACAO"));
    // Row 1: the weight prints with a decimal comma, asInteger rounds 12.5 up to 13, and the date
    // prints as DD/MM/YYYY and converts to midnight. A null text field reads as an empty QString.
    QCOMPARE(peso.asString(), QStringLiteral("12,5"));
    QCOMPARE(peso.asInteger(), 13);
    QCOMPARE(data.asString(), QStringLiteral("16/06/2024"));
    QCOMPARE(data.asDateTime(), QDateTime(QDate(2024, 6, 16), QTime(0, 0)));
    QVERIFY(obs.isNull());
    QCOMPARE(obs.asString(), QString());
    q->next();
    // displayFormat ",0.000" groups thousands with a dot and keeps three decimals, so 1234.568
    // shows as "1.234,568".
    peso.displayFormat = QStringLiteral(",0.000");
    QCOMPARE(peso.displayText(), QStringLiteral("1.234,568"));
    QCOMPARE(peso.asFloat(), 1234.568);  // stored into NUMBER(12,3): rounded to 3 places
    // A null date gives an invalid QDateTime and 0.0 as a float; on row 3 the null weight gives 0
    // as an integer.
    QVERIFY(data.isNull());
    QVERIFY(!data.asDateTime().isValid());
    QCOMPARE(data.asFloat(), 0.0);
    q->next();
    QCOMPARE(peso.asInteger(), 0);
  }

  void locateEBookmark() {
    Motivos m;
    auto q = m.abrir();
    // With both options set, "falta" matches "Falta de caixa" although case and length differ.
    // recNo is zero-based, so the second row is 1.
    QVERIFY(q->locate(QStringLiteral("DESCRICAO_MOTIVO"), QStringLiteral("falta"), {true, true}));
    QCOMPARE(q->recNo(), 1);
    const auto marca = q->bookmark();
    // With default options the same search fails, and a failed locate leaves the cursor where it
    // was.
    QVERIFY(!q->locate(QStringLiteral("DESCRICAO_MOTIVO"), QStringLiteral("falta")));
    QCOMPARE(q->recNo(), 1);
    // Several fields are separated by ';' and take a list of values; an invalid QVariant matches a
    // null column, which is what singles out row 3.
    QVERIFY(q->locate(QStringLiteral("ID_MOTIVO_PARALISACAO;OBSERVACAO"), QVariantList{3, QVariant()}));
    QVERIFY(q->locate(QStringLiteral("DATA"), QDateTime(QDate(2024, 6, 16), QTime(0, 0))));
    QCOMPARE(q->recNo(), 0);
    q->first();
    // Removing row 1 moves row 2 to position 0, yet the bookmark taken on it still finds it.
    q->remove();  // bookmarks of other rows survive edits
    QVERIFY(q->gotoBookmark(marca));
    QCOMPARE(q->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).asInteger(), 2);
  }

  // Changes stay in the cache until applied inside a transaction and committed.
  void atualizacoesEmCache() {
    Motivos m;
    auto q = m.abrir();
    QVERIFY(!q->updatesPending());
    // This post changes the key from 2 to 20, which the modify statement handles through the old
    // key.
    q->locate(QStringLiteral("ID_MOTIVO_PARALISACAO"), 2);
    q->edit();
    q->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).setAsInteger(20);
    q->fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("doca 3"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).setAsInteger(4);
    q->fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).setAsString(QStringLiteral("Chuva"));
    q->post();
    q->locate(QStringLiteral("ID_MOTIVO_PARALISACAO"), 3);
    q->remove();
    // Nothing has reached the table yet: the other session still sees the three original rows.
    QVERIFY(q->updatesPending());
    QCOMPARE(m.conteudo(), QStringLiteral("1=Almoço/;2=Falta de caixa/doca 2;3=Manutenção/"));

    // applyUpdates sends the edit, the append and the removal through the update object inside the
    // transaction. After the commit, commitUpdates marks them done, so updatesPending turns false.
    m.database().startTransaction();
    q->applyUpdates();
    m.database().commit();
    q->commitUpdates();
    QVERIFY(!q->updatesPending());
    QCOMPARE(m.conteudo(), QStringLiteral("1=Almoço/;4=Chuva/;20=Falta de caixa/doca 3"));
  }

  // A failed apply is rolled back with everything of its transaction, and the changes
  // stay in the cache for the operator to fix and save again.
  void falhaAoAplicar() {
    Motivos m;
    auto q = m.abrir();
    q->edit();
    q->fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("novo"));
    q->post();
    q->append();
    // The insert of this duplicate key makes applyUpdates throw inside the transaction.
    q->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).setAsInteger(2);  // key already used
    q->fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).setAsString(QStringLiteral("Repetido"));
    m.database().startTransaction();
    QVERIFY_THROWS_EXCEPTION(db::Error, q->applyUpdates());
    // The rollback undoes anything the apply wrote before the failure, so the other session sees
    // the table unchanged.
    m.database().rollback();
    QCOMPARE(m.conteudo(), QStringLiteral("1=Almoço/;2=Falta de caixa/doca 2;3=Manutenção/"));
    QVERIFY(q->updatesPending());
    // The cache still holds the edit and the appended row (3 read plus 1). cancelUpdates drops
    // both, so row 1's observation is null again.
    QCOMPARE(q->recordCount(), 4);
    q->cancelUpdates();
    QCOMPARE(q->recordCount(), 3);
    q->first();
    QVERIFY(q->fieldByName(QStringLiteral("OBSERVACAO")).isNull());
  }

  // A list kept only in memory: an update object whose statements do nothing.
  void tabelaEmMemoria() {
    Motivos m;
    db::UpdateSql nada;
    db::Query q;
    // WHERE 1 = 0 returns no rows but still defines the ID and CODBAR columns and their types,
    // giving an empty set to fill.
    q.setSql(QStringLiteral("SELECT 0 ID, CAST(NULL AS VARCHAR2(21)) CODBAR FROM DUAL WHERE 1 = 0"));
    q.setCachedUpdates(true);
    // A default UpdateSql has no statements, so applyUpdates below writes nothing while
    // commitUpdates keeps the three appended rows.
    q.setUpdateObject(&nada);
    q.open();
    for (int k = 1; k <= 3; ++k) {
      q.append();
      q.fieldByName(QStringLiteral("ID")).setAsInteger(k);
      q.fieldByName(QStringLiteral("CODBAR")).setAsString(QStringLiteral("R%1").arg(k));
      q.post();
    }
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(q.recordCount(), 3);
    q.last();
    QCOMPARE(q.fieldByName(QStringLiteral("CODBAR")).asString(), QStringLiteral("R3"));
  }

  void eventos() {
    Motivos m;
    QStringList ordem;
    db::Query q;
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&m.atualizacao);
    q.beforeOpen = [&](db::Query&) { ordem << QStringLiteral("beforeOpen"); };
    q.afterOpen = [&](db::Query&) { ordem << QStringLiteral("afterOpen"); };
    q.afterScroll = [&](db::Query&) { ordem << QStringLiteral("afterScroll"); };
    q.beforePost = [&](db::Query& d) {
      if (d.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).isNull()) throw db::Error(QStringLiteral("Descrição obrigatória"));
    };
    // open fires beforeOpen, afterOpen and one afterScroll, and each move adds another
    // afterScroll.
    q.open();
    q.next();
    QCOMPARE(ordem, (QStringList{"beforeOpen", "afterOpen", "afterScroll", "afterScroll"}));
    q.edit();
    q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).clear();
    // The exception from beforePost aborts the post and leaves the query in edit state with the
    // cleared value. cancel then restores the row as read, and nothing is pending.
    QVERIFY_THROWS_EXCEPTION(db::Error, q.post());
    QCOMPARE(q.state(), db::Query::Estado::Editando);  // the operator's input is kept
    q.cancel();
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("Falta de caixa"));
    QVERIFY(!q.updatesPending());
  }

  // Refreshing a cached row without a second write: the modify statement is swapped for
  // one that touches nothing.
  void atualizaSemGravar() {
    Motivos m;
    auto q = m.abrir();
    // A copy, so the fixture's statements stay intact. The query now points at this local object.
    db::UpdateSql neutro = m.atualizacao;
    neutro.modifySql = {QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")};
    q->setUpdateObject(&neutro);
    q->edit();
    q->fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).setAsString(QStringLiteral("Só na tela"));
    q->post();
    // The apply runs the neutral UPDATE, so the table keeps "Almoço" while the cached row keeps
    // the new description.
    q->applyUpdates();
    q->commitUpdates();
    QCOMPARE(m.conteudo().section(u';', 0, 0), QStringLiteral("1=Almoço/"));
    QCOMPARE(q->fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("Só na tela"));
  }

  void modeloSegueLinhaAtual() {
    Motivos m;
    auto q = m.abrir();
    // The model shows the query's rows. Cells are formatted by the field's displayFormat, and
    // index() gives the field's column number.
    db::QueryModel modelo(q.get());
    QCOMPARE(modelo.rowCount(), 3);
    q->fieldByName(QStringLiteral("PESO")).displayFormat = QStringLiteral(",0.000");
    const int peso = q->fieldByName(QStringLiteral("PESO")).index();
    QCOMPARE(modelo.data(modelo.index(1, peso)).toString(), QStringLiteral("1.234,568"));
    QSignalSpy mudou(&modelo, &db::QueryModel::linhaAtualMudou);
    // A cursor move emits linhaAtualMudou with the new zero-based row; setLinhaAtual drives it the
    // other way, and close empties the model.
    q->last();
    QCOMPARE(mudou.count(), 1);
    QCOMPARE(mudou.takeFirst().at(0).toInt(), 2);
    modelo.setLinhaAtual(0);
    QCOMPARE(q->recNo(), 0);
    q->close();
    QCOMPARE(modelo.rowCount(), 0);
  }

  // A query a grid shows reads a block at a time: moves, locate and recordCount read what
  // they need; a write on the connection first reads the rest, so that it commits at once.
  void leituraGradual() {
    Motivos m;
    m.database().startTransaction();
    // Ids 4 to 250 join the three seeded rows, giving 250 contiguous ids, so the row at recNo n
    // has id n + 1.
    for (int id = 4; id <= 250; ++id) {
      m.database().execSql(QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) "
                                          "VALUES (:ID, 'M' || :ID)"),
                           {{QStringLiteral("ID"), id}});
    }
    m.database().commit();
    db::Query q(QStringLiteral("data_base"));
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY ID_MOTIVO_PARALISACAO"));
    db::QueryModel modelo(&q);
    q.open();
    const int bloco = db::Query::kBlocoLeitura;
    // After open only the first block of kBlocoLeitura rows has been read. fetchMore reads one
    // more block and reports a single insertion starting at row bloco.
    QCOMPARE(modelo.rowCount(), bloco);
    QVERIFY(modelo.canFetchMore({}));
    QSignalSpy inseridas(&modelo, &QAbstractItemModel::rowsInserted);
    modelo.fetchMore({});
    QCOMPARE(modelo.rowCount(), 2 * bloco);
    QCOMPARE(inseridas.count(), 1);
    QCOMPARE(inseridas.first().at(1).toInt(), bloco);
    // Moving past the rows read reads on; a locate reads until it finds.
    q.setRecNo(2 * bloco + 5);
    QCOMPARE(q.fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).asInteger(), 2 * bloco + 6);
    QVERIFY(q.locate(QStringLiteral("ID_MOTIVO_PARALISACAO"), 249));
    // Only id 250 follows id 249, so after the loop every row has been read and the model has
    // nothing more to fetch.
    for (q.next(); !q.eof(); q.next()) QCOMPARE(q.fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).asInteger(), 250);
    QVERIFY(!modelo.canFetchMore({}));
    QCOMPARE(q.recordCount(), 250);

    // A write while rows are left: another session sees it as soon as it returns.
    q.close();
    q.open();
    QVERIFY(q.temLinhasPorLer());
    // This write first makes the query read its remaining rows, then commits at once, so the other
    // session counts 200 while q still holds all 250.
    m.database().execSql(QStringLiteral("DELETE FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO > 200"));
    QCOMPARE(m.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 200);
    QCOMPARE(q.recordCount(), 250);  // the rows read before the write: the list as it was opened
    // And a transaction started while rows are left commits what it wrote.
    q.close();
    q.open();
    QVERIFY(q.temLinhasPorLer());
    {
      // Starting the transaction likewise reads the rows left, so confirmar commits the delete and
      // the query has nothing more to read.
      db::Transacao t(m.database());
      m.database().execSql(QStringLiteral("DELETE FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO > 100"));
      t.confirmar();
    }
    QCOMPARE(m.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 100);
    QVERIFY(!q.temLinhasPorLer());
  }

  void bancoPorApelido() {
    Motivos m;
    // The alias lookup ignores case: abrir uses "data_base" and the same database answers to
    // "DATA_BASE". closeDataSets closes every query opened on it.
    QCOMPARE(db::Database::porAlias(QStringLiteral("DATA_BASE")), &m.database());
    auto q = m.abrir();
    m.database().closeDataSets();
    QVERIFY(!q->active());
    // Connecting by itself runs the after-connect steps; adopting a handle does not.
    db::Database proprio(QStringLiteral("Outro"));
    // Params are "KEY=value" strings. The connection reports the user name in uppercase.
    proprio.setParams({QStringLiteral("SERVER NAME=") + m.arquivo(), QStringLiteral("USER NAME=expedicao")});
    int passos = 0;
    proprio.afterConnect = [&](db::Database&) { ++passos; };
    proprio.open();
    QCOMPARE(passos, 1);
    QCOMPARE(proprio.conexao().usuario(), QStringLiteral("EXPEDICAO"));
    proprio.close();
    // Adopting an existing handle leaves the counter at 1, because afterConnect does not run.
    proprio.setHandle(m.conexao());
    QCOMPARE(passos, 1);
  }
};

QTEST_GUILESS_MAIN(TstQuery)
#include "tst_query.moc"
