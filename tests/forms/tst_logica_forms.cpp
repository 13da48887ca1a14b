// What the windows decide without windows: how a search, a title click or a filter
// rewrite a statement (run on a plant and compared by rows), the commit flow, the
// permission flags, the listing's columns.
#include "db/Error.h"
#include "db/Query.h"
#include "forms/AtualizaLinha.h"
#include "forms/DistribuicaoColunas.h"
#include "forms/FluxoGravacao.h"
#include "forms/Permissoes.h"
#include "forms/SentencaFiltro.h"
#include "forms/SentencaPesquisa.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

using namespace pesquisa;

namespace {

// The columns carry quoted, accented aliases. Searches, title sorts and filters name the columns
// by these aliases, not by the table's column names.
const QString kMotivos = QStringLiteral("SELECT ID_MOTIVO_PARALISACAO \"Código\", DESCRICAO_MOTIVO \"Descrição\", "
                                        "OBSERVACAO \"Observação\" FROM TAVRO_PCP.MOTIVO_PARALISACAO");

// Reasons whose texts carry what an operator might type: quotes, percent signs, an
// underscore, accents and both letter cases.
void motivos(PlantaTeste& p) {
  // The doubled quote in row 1 stores FALTA D'ÁGUA. Row 4 is the only lower-case description and
  // the only observation with an underscore. Row 3 has a NULL observation.
  p.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'FALTA D''ÁGUA', 'Parada 50% do turno')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'BALANÇA QUEBRADA', 'Parada 500 minutos')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'REFEIÇÃO', NULL)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (4, 'falta de caixa', 'lote_2')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (5, 'FALTA DE PRODUTO', 'lote 2')")});
}

// The first column of every row the lines give.
QStringList codigos(const QStringList& linhas, const QString& valor = {}) {
  // Binds the search parameter only when the statement has one. It then opens the query and
  // collects column 0 as text, in the order the rows come back.
  db::Query q;
  q.setSql(linhas);
  if (db::Param* p = q.findParam(kParametroPesquisa)) p->setAsString(valor);
  q.open();
  QStringList r;
  for (q.first(); !q.eof(); q.next()) r << q.field(0).asString();
  return r;
}

// With no statement given, the search runs over kMotivos wrapped by envolver.
QStringList buscar(const Busca& b, const QStringList& linhas = envolver(kMotivos)) {
  const SentencaBusca s = aplicarBusca(linhas, b);
  return codigos(s.linhas, s.valor);
}

}  // namespace

class TstLogicaForms : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // ---------------------------------------------------------------- searches

  void busca_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("comparacao");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    const int contendo = int(Comparacao::Contendo), iniciado = int(Comparacao::Iniciado), finalizado = int(Comparacao::Finalizado);
    const int mai = int(Caixa::Maiusculas), min = int(Caixa::Minusculas), ident = int(Caixa::Identico);
    // Worked examples: "50%" finds row 1 but not "Parada 500" (row 2), and "lote_" finds 'lote_2'
    // (row 4) but not 'lote 2' (row 5). This holds only because % and _ are matched as data. The
    // empty Contendo search leaves out row 3, whose observation is NULL.
    QTest::newRow("aspas são dado") << "Descrição" << contendo << mai << "d'água" << QStringList{"1"};
    QTest::newRow("por cento é dado, não curinga") << "Observação" << contendo << ident << "50%" << QStringList{"1"};
    QTest::newRow("sublinhado é dado") << "Observação" << contendo << ident << "lote_" << QStringList{"4"};
    QTest::newRow("texto que parece SQL") << "Descrição" << contendo << mai << "' OR 1=1 --" << QStringList{};
    QTest::newRow("vazio com Contendo: todas com a coluna preenchida") << "Observação" << contendo << ident << "" << QStringList{"1", "2", "4", "5"};
    // With Maiusculas both sides are upper-cased, so "falta" matches rows 1, 4 and 5. With
    // Identico only the lower-case row 4 matches.
    QTest::newRow("iniciado, maiúsculas") << "Descrição" << iniciado << mai << "falta" << QStringList{"1", "4", "5"};
    QTest::newRow("iniciado, idêntico") << "Descrição" << iniciado << ident << "falta" << QStringList{"4"};
    QTest::newRow("minúsculas") << "Descrição" << finalizado << min << "CAIXA" << QStringList{"4"};
    QTest::newRow("acentos em maiúsculas") << "Descrição" << contendo << mai << "balança" << QStringList{"2"};
    // The spaces around " 3 " must not stop the numeric comparison from matching code 3.
    QTest::newRow("igual em número") << "Código" << int(Comparacao::Igual) << mai << " 3 " << QStringList{"3"};
    QTest::newRow("diferente") << "Código" << int(Comparacao::Diferente) << ident << "3" << QStringList{"1", "2", "4", "5"};
  }

  void busca() {
    QFETCH(QString, coluna);
    QFETCH(int, comparacao);
    QFETCH(int, caixa);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    PlantaTeste p;
    motivos(p);
    QCOMPARE(buscar({coluna, Comparacao(comparacao), Caixa(caixa), texto, {}}), esperados);
  }

  void buscaNaoPoeTextoNaSentenca() {
    const SentencaBusca s = aplicarBusca(envolver(kMotivos), {QStringLiteral("Descrição"), Comparacao::Contendo, Caixa::Identico,
                                                              QStringLiteral("x' OR 'a'='a"), {}});
    QVERIFY(!s.linhas.join(u'\n').contains(QStringLiteral("OR 'a'")));
    QCOMPARE(s.valor, QStringLiteral("%x' OR 'a'='a%"));
  }

  // A new search replaces the last one and keeps the ordering; a title click replaces the
  // ordering and keeps the search.
  void buscaEOrdenacaoSeConservam() {
    PlantaTeste p;
    motivos(p);
    const Busca falta{QStringLiteral("Descrição"), Comparacao::Iniciado, Caixa::Maiusculas, QStringLiteral("FALTA"), {}};
    QStringList linhas = ordenarPorTitulo(envolver(kMotivos), QStringLiteral("Descrição"));
    SentencaBusca s = aplicarBusca(linhas, falta);
    // Ascending by description: FALTA D'ÁGUA (1), FALTA DE PRODUTO (5), then 'falta de caixa' (4),
    // because the lower-case letters sort after the upper-case ones.
    QCOMPARE(codigos(s.linhas, s.valor), (QStringList{"1", "5", "4"}));  // ascending by description ('falta' sorts last)
    // The second search on "LOTE" replaces the FALTA condition rather than adding to it. It
    // matches rows 4 and 5 after upper-casing, still in description order: 5, then 4.
    s = aplicarBusca(s.linhas, {QStringLiteral("Observação"), Comparacao::Contendo, Caixa::Maiusculas, QStringLiteral("lote"), {}});
    QCOMPARE(codigos(s.linhas, s.valor), (QStringList{"5", "4"}));
    QCOMPARE(s.linhas.count(kMarcaWhere), 1);
    // Reordering by code keeps the search condition and leaves a single ORDER BY marker.
    s.linhas = ordenarPorTitulo(s.linhas, QStringLiteral("Código"));
    QCOMPARE(codigos(s.linhas, s.valor), (QStringList{"4", "5"}));
    QCOMPARE(s.linhas.count(kMarcaOrderBy), 1);
  }

  void envolverComOrdemInicialESelecao() {
    PlantaTeste p;
    motivos(p);
    // The trimmed initial order by description gives BALANÇA QUEBRADA (2), FALTA D'ÁGUA (1), FALTA
    // DE PRODUTO (5), REFEIÇÃO (3), falta de caixa (4).
    QCOMPARE(codigos(envolver(kMotivos, QStringLiteral(" Descrição "))), (QStringList{"2", "1", "5", "3", "4"}));
    db::Query q;
    // envolverSelecao adds a leading SEL column, which holds "0" on the first row and keeps all
    // five rows.
    q.setSql(envolverSelecao(kMotivos, QStringLiteral("Código")));
    q.open();
    QCOMPARE(q.fieldNames().first(), QStringLiteral("SEL"));
    QCOMPARE(q.recordCount(), 5);
    QCOMPARE(q.field(0).asString(), QStringLiteral("0"));
  }

  // ---------------------------------------------------------------- title sorts

  void ordenacoesDasListas() {
    PlantaTeste p;
    motivos(p);
    const QString base = kMotivos;
    // The manifest list: ascending every time.
    QString s = ordenaPorColuna(base, QStringLiteral("Código"));
    s = ordenaPorColuna(s, QStringLiteral("Código"));
    QCOMPARE(codigos(s.split(u'\n')), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(s.count(kMarcaOrderBy), 1);
    // A record list: the second click on the same title reverses.
    s = ordenaAlternando(base, QStringLiteral("Código"));
    QCOMPARE(codigos(s.split(u'\n')), (QStringList{"1", "2", "3", "4", "5"}));
    s = ordenaAlternando(s, QStringLiteral("Código"));
    QCOMPARE(codigos(s.split(u'\n')), (QStringList{"5", "4", "3", "2", "1"}));
    s = ordenaAlternando(s, QStringLiteral("Código"));
    QCOMPARE(codigos(s.split(u'\n')).first(), QStringLiteral("1"));
    // The "5" windows, on the lines.
    QStringList l = ordenaPorLinhas(base.split(u'\n'), QStringLiteral("Descrição"));
    l = ordenaPorLinhas(l, QStringLiteral("Código"));
    QCOMPARE(codigos(l), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(l.count(kMarcaOrderBy), 1);
  }

  void ordenaTextoLivre_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // Expected texts are compared after simplified(), so differences in spacing do not count. The
    // last row shows that an ORDER BY without the direction comment is removed, not reversed.
    QTest::newRow("sem condição") << "select * from t" << "select * from t order by \"A\" ASC /* ORDER ASC */";
    QTest::newRow("mantém a condição") << "select * from t where x like :wordsearch"
                                       << "select * from t  where x like :wordsearch order by \"A\" ASC /* ORDER ASC */";
    QTest::newRow("inverte") << "select * from t where x = 1 order by \"A\" ASC /* ORDER ASC */"
                             << "select * from t  where x = 1 order by \"A\" DESC /* ORDER DESC */";
    QTest::newRow("outra coluna volta a crescente") << "select * from t order by \"B\" DESC /* ORDER DESC */"
                                                    << "select * from t  order by \"A\" ASC /* ORDER ASC */";
    QTest::newRow("nome só: tira a ordem") << "select * from t order by \"A\"" << "select * from t ";
  }

  void ordenaTextoLivre() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(pesquisa::ordenaTextoLivre(texto, QStringLiteral("A")).simplified(), esperado.simplified());
  }

  // ---------------------------------------------------------------- the filter's statement

  void filtro_data() {
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("ordem");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("nada: sem where") << "" << "" << QStringList{} << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("critério") << "\"Código\" > 3" << "" << QStringList{} << QStringList{"4", "5"};
    // A criterion of only spaces counts as empty, so only the extra condition applies and codes 1
    // and 2 remain.
    QTest::newRow("extra") << " " << "\"Código\" < 3" << QStringList{} << QStringList{"1", "2"};
    // Rows 1 and 2 come out, so the OR in the criterion is kept apart from the extra condition:
    // (code > 1 OR code = 1) and then code < 3.
    QTest::newRow("os dois") << "\"Código\" > 1 OR \"Código\" = 1" << "\"Código\" < 3" << QStringList{} << QStringList{"1", "2"};
    QTest::newRow("ordem decrescente") << "" << "" << QStringList{"Código desc"} << QStringList{"5", "4", "3", "2", "1"};
    // Observação descending puts the NULL of row 3 first. Then come 'lote_2' (4), 'lote 2' (5),
    // 'Parada 500 minutos' (2) and 'Parada 50% do turno' (1); the ties do not reach the second
    // ordering by code.
    QTest::newRow("duas ordens") << "" << "" << QStringList{"Observação desc", "Código"} << QStringList{"3", "4", "5", "2", "1"};
  }

  void filtro() {
    QFETCH(QString, criterio);
    QFETCH(QString, extra);
    QFETCH(QStringList, ordem);
    QFETCH(QStringList, esperados);
    PlantaTeste p;
    motivos(p);
    const QString s = filtro::sentenca(kMotivos, criterio, extra, ordem);
    if (criterio.trimmed().isEmpty() && extra.isEmpty()) QVERIFY(!s.contains(QStringLiteral("where"), Qt::CaseInsensitive));
    QCOMPARE(codigos(s.split(u'\n')), esperados);
    // For every input, the validation statement is the same statement made to return no rows.
    QCOMPARE(codigos(filtro::sentencaValidacao(kMotivos, criterio, extra, ordem).split(u'\n')), QStringList{});
  }

  void textoVirgulas() {
    const QStringList itens{QStringLiteral("CODIGO"), QStringLiteral("Razão Social desc"), QStringLiteral("A\"B")};
    // Items with spaces or quotes are quoted, and inner quotes are doubled. lerTextoVirgulas reads
    // the text back to the same list.
    QCOMPARE(filtro::textoVirgulas(itens), QStringLiteral("CODIGO,\"Razão Social desc\",\"A\"\"B\""));
    QCOMPARE(filtro::lerTextoVirgulas(filtro::textoVirgulas(itens)), itens);
    // The ordering a title click leaves behind reads as one field.
    QCOMPARE(filtro::lerTextoVirgulas(QStringLiteral("\"Código\"")), QStringList{QStringLiteral("Código")});
    QCOMPARE(filtro::lerTextoVirgulas(QString()), QStringList{});
  }

  void valorDoCampo() {
    // 31/02 is not a date, and "12a" is not a number, so both give no value. "1.234,5" is read
    // with a dot grouping and a decimal comma, giving 1234.5.
    QVERIFY(!filtro::valorDoCampo(db::Tipo::Data, QStringLiteral("31/02/2024")));
    QCOMPARE(filtro::valorDoCampo(db::Tipo::Data, QStringLiteral("05/03/2024"))->toDateTime().date(), QDate(2024, 3, 5));
    QCOMPARE(filtro::valorDoCampo(db::Tipo::Numero, QStringLiteral("1.234,5"))->toDouble(), 1234.5);
    QVERIFY(!filtro::valorDoCampo(db::Tipo::Numero, QStringLiteral("12a")));
    QCOMPARE(filtro::valorDoCampo(db::Tipo::Texto, QStringLiteral("D'ÁGUA"))->toString(), QStringLiteral("D'ÁGUA"));
    // The highest FILTRO_ number, compared without case, is 7, so the next name is FILTRO_8.
    QCOMPARE(filtro::proximoParametro({QStringLiteral("EMPRESA"), QStringLiteral("FILTRO_2"), QStringLiteral("filtro_7")}),
             QStringLiteral("FILTRO_8"));
  }

  // ---------------------------------------------------------------- commit flow

  void gravacaoComGanchoQueFalha() {
    PlantaTeste p;
    db::UpdateSql upd{{},
                      {QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) "
                                      "VALUES (:ID_MOTIVO_PARALISACAO, :DESCRICAO_MOTIVO)")},
                      {}};
    db::Query q;
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    q.insert();
    q.fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).setAsInteger(9);
    q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).setAsString(QStringLiteral("CHUVA"));
    // The hook throws after the insert was prepared. The transaction must be rolled back, and the
    // record must stay in edit with its values, so nothing reaches the table.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             gravacao::grava(q, [](bool) { throw std::runtime_error("o webhook recusou"); }));
    QVERIFY(!p.database().inTransaction());
    QCOMPARE(q.state(), db::Query::Estado::Editando);
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("CHUVA"));
    QCOMPARE(p.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 0);
    // Saved again once the hook lets it: stored once, the cache clean.
    bool excluindo = true;
    // The hook gets false when saving rather than deleting. The row is stored once and the cache
    // ends with nothing pending.
    gravacao::grava(q, [&](bool e) { excluindo = e; });
    QVERIFY(!excluindo);
    QVERIFY(!q.updatesPending());
    QCOMPARE(p.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 1);
  }

  void exclusaoQueFalhaDescartaAExclusao() {
    PlantaTeste p;
    motivos(p);
    db::UpdateSql upd{{}, {}, {QStringLiteral("DELETE FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")}};
    db::Query q;
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY 1"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    // The hook throws only when told it is deleting. The cached deletion is then discarded: all
    // five records remain and nothing is pending.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, gravacao::exclui(q, [](bool e) {
      if (e) throw std::runtime_error("não");
    }));
    QCOMPARE(q.recordCount(), 5);
    QVERIFY(!q.updatesPending());
    // With no hook, the current record is deleted and committed, leaving 4 rows in the database.
    gravacao::exclui(q, {});
    QCOMPARE(p.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 4);
  }

  void permissoes() {
    PlantaTeste p;
    Permissoes sem = Permissoes::ler();
    QVERIFY(!sem.NO_Insert && !sem.NO_Update && !sem.NO_Delete);
    p.executar({QStringLiteral("INSERT INTO TAVRO.USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (USER, 1, 0, 1)")});
    const Permissoes com = Permissoes::ler();
    QVERIFY(com.NO_Insert && !com.NO_Update && com.NO_Delete);
  }

  void atualizaLinhaSemGravar() {
    PlantaTeste p;
    motivos(p);
    // The update object would mark every row as 'ESTRAGOU' if atualizaLinha applied the cache. The
    // last check proves that no row got it.
    db::UpdateSql upd{{QStringLiteral("UPDATE TAVRO_PCP.MOTIVO_PARALISACAO SET OBSERVACAO = 'ESTRAGOU' WHERE 1 = 1")}, {}, {}};
    db::Query q;
    const QString sql = QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO >= :MINIMO");
    q.setSql(sql);
    q.paramByName(QStringLiteral("MINIMO")).setAsInteger(3);
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    p.executar({QStringLiteral("UPDATE TAVRO_PCP.MOTIVO_PARALISACAO SET DESCRICAO_MOTIVO = 'ALMOÇO' WHERE ID_MOTIVO_PARALISACAO = 3")});
    // The description was changed by a separate statement after the query opened. atualizaLinha
    // must read the current row again by its key, without leaving pending updates and with the
    // same update object still set.
    QVERIFY(atualizaLinha(q, sql, QStringLiteral("ID_MOTIVO_PARALISACAO")));
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("ALMOÇO"));
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.updateObject(), &upd);
    QCOMPARE(p.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE OBSERVACAO = 'ESTRAGOU'")).toInt(), 0);
  }

  // ---------------------------------------------------------------- listing columns

  void distribuicaoColunas_data() {
    QTest::addColumn<QList<double>>("larguras");
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<QList<int>>("incluidas");
    QTest::newRow("cabe em retrato") << QList<double>{100, 200, 200} << false << QList<int>{0, 1, 2};
    // The widths are tested against 500 for portrait and 750 for landscape (see calcular below).
    // 300 + 300 = 600 does not fit portrait but fits landscape.
    QTest::newRow("vira paisagem") << QList<double>{300, 300} << true << QList<int>{0, 1};
    // 300 + 300 + 300 = 900 is over 750, so column 2 is dropped. Then 600 + 100 = 700 still fits,
    // which adds column 3.
    QTest::newRow("a que não cabe fica de fora") << QList<double>{300, 300, 300, 100} << true << QList<int>{0, 1, 3};
  }

  void distribuicaoColunas() {
    QFETCH(QList<double>, larguras);
    QFETCH(bool, paisagem);
    QFETCH(QList<int>, incluidas);
    const DistribuicaoColunas d = DistribuicaoColunas::calcular(larguras, 500, 750);
    QCOMPARE(d.paisagem, paisagem);
    QCOMPARE(d.incluidas, incluidas);
  }
};

QTEST_GUILESS_MAIN(TstLogicaForms)
#include "tst_logica_forms.moc"
