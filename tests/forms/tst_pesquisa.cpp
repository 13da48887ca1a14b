// The search dialogs as operators use them to pick a code.
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Query.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao.h"
#include "forms/Grade.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"
#include "suporte/PlantaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace janelas_teste;

namespace {

// The quoted aliases become the column titles; codigos() looks rows up by the "Código" title.
const QString kMotivos = QStringLiteral("SELECT ID_MOTIVO_PARALISACAO \"Código\", DESCRICAO_MOTIVO \"Descrição\", "
                                        "OBSERVACAO \"Observação\" FROM TAVRO_PCP.MOTIVO_PARALISACAO");

// Seeds five rows chosen for the searches below: a quote in row 1, a percent sign in the remarks
// of 1 and 2, a null remark in 3, and "lote_2" against "lote 2" in 4 and 5.
struct Planta : PlantaTeste {
  Planta() {
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'FALTA D''ÁGUA', 'Parada 50% do turno')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'BALANÇA QUEBRADA', 'Parada 500 minutos')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'REFEIÇÃO', NULL)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (4, 'FALTA DE CAIXA', 'lote_2')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (5, 'FALTA DE PRODUTO', 'lote 2')")});
  }
};

void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Returns the code of every record in the query's current order, so a comparison checks both which
// rows remain and how they are sorted.
QStringList codigos(db::Query& q) {
  QStringList r;
  for (int k = 0; k < q.recordCount(); ++k) r << q.valor(k, q.fieldByName(QStringLiteral("Código")).index()).toString();
  return r;
}

}  // namespace

class TstPesquisa : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  // The text is data: quotes and a percent sign match themselves.
  void textoDoOperadorEDado_data() {
    // The column is 1-based, since the combo index set below is one less; "achados" lists the
    // codes expected after the search.
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados");
    // The percent sign matches only itself: as a wildcard it would also take row 2, "Parada 500
    // minutos".
    QTest::newRow("por cento") << 3 << "50%" << QStringList{"1"};
    QTest::newRow("aspas") << 2 << "d'água" << QStringList{"1"};
    // Text shaped like SQL is searched as plain text, finds no row, and Open returns a null value.
    QTest::newRow("SQL vira texto") << 2 << "' OR ''='" << QStringList{};
  }

  void textoDoOperadorEDado() {
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    Planta p;
    TF_PesquisaGlobal2 dialogo;
    // The steps are registered before Open and act on the dialog while it is open; Open's result
    // follows from what they do.
    quandoAberta(&dialogo, [&] {
      QCOMPARE(QApplication::focusWidget(), dialogo.Word_Search);
      QCOMPARE(dialogo.Query->recordCount(), 5);  // every row before any search
      QCOMPARE(dialogo.ComboBox1->currentText(), QStringLiteral("Descrição"));
      QCOMPARE(dialogo.ComboBox2->currentText(), QStringLiteral("Contendo"));
      dialogo.ComboBox1->setCurrentIndex(coluna - 1);
      dialogo.Word_Search->setText(texto);
      enter(dialogo.Word_Search);
      QCOMPARE(codigos(*dialogo.Query), achados);
      QCOMPARE(QApplication::focusWidget(), dialogo.DBGrid1);  // the "2" dialog goes to the grid
      if (!achados.isEmpty()) enter(dialogo.DBGrid1);
    });
    const QVariant r = dialogo.Open(kMotivos, 1, 2, 1, pgWordSearch);
    // A null result becomes an empty string, which is also what value(0) gives for an empty list,
    // so both cases compare alike.
    QCOMPARE(r.isNull() ? QString() : r.toString(), achados.value(0));
  }

  // Dialog 5 and the multi-select dialog take a lone row at once; with two or more the
  // first is current and the operator stays in the search text.
  void linhaUnicaEscolheSozinha() {
    Planta p;
    TF_PesquisaGlobal5 cinco;
    // Dialog 5 starts on "Iniciado" with the find button disabled until text is typed. "falta"
    // leaves rows 1, 4 and 5, so the dialog stays open; "bal" leaves only row 2, which closes it
    // at once. Lower-case text matches upper-case data.
    quandoAberta(&cinco, [&] {
      QCOMPARE(cinco.ComboBox2->currentText(), QStringLiteral("Iniciado"));
      QVERIFY(!cinco.B_Localiza->isEnabled());
      QTest::keyClicks(cinco.Word_Search, QStringLiteral("falta"));
      QVERIFY(cinco.B_Localiza->isEnabled());
      enter(cinco.Word_Search);
      QCOMPARE(cinco.Query->recordCount(), 3);
      QCOMPARE(cinco.Query->recNo(), 0);
      QVERIFY(cinco.isVisible());
      QCOMPARE(QApplication::focusWidget(), cinco.Word_Search);
      cinco.Word_Search->setText(QStringLiteral("bal"));
      enter(cinco.Word_Search);
    });
    // The first number picks the column returned, here 3, the remark; the calls below with 1 and 2
    // return the code and the description.
    QCOMPARE(cinco.Open(kMotivos, 3, 2, 1, pgWordSearch), QVariant(QStringLiteral("Parada 500 minutos")));

    TF_PesquisaMultiplaSelecao multipla;
    quandoAberta(&multipla, [&] {
      multipla.Word_Search->setText(QStringLiteral("refei"));
      // F3 runs the search in this dialog; "refei" leaves row 3 alone, so it is returned.
      QTest::keyClick(multipla.Word_Search, Qt::Key_F3);
    });
    QCOMPARE(multipla.Open(kMotivos, 1, 2, 3), QStringList{QStringLiteral("3")});
  }

  void multiplaSelecao() {
    Planta p;
    TF_PesquisaMultiplaSelecao d;
    // Opens the same dialog object each time, runs the steps, presses OK if the steps did not
    // close it, and returns the chosen codes.
    auto abrir = [&](std::function<void()> passos) {
      quandoAberta(&d, [&] {
        passos();
        if (d.isVisible()) d.B_OK->click();
      });
      return d.Open(kMotivos, 1, 2, 3);
    };
    // The column combo is filled only when Open runs.
    QCOMPARE(d.ComboBox1->count(), 0);
    QCOMPARE(abrir([&] {
               QCOMPARE(d.ComboBox1->itemText(0), QStringLiteral("Código"));  // SEL is not offered
               d.Query->setRecNo(3);
               // Selecting all does not move the current record.
               d.b_SelecionarTodosClick();
               QCOMPARE(d.Query->recNo(), 3);
             }),
             (QStringList{"1", "2", "3", "4", "5"}));
    // Selecting all and then inverting leaves nothing chosen.
    QCOMPARE(abrir([&] { d.b_SelecionarTodosClick(); d.b_InverterSelecaoClick(); }), QStringList{});
    // Ticking in the grid: only the dialog's cache changes.
    QCOMPARE(abrir([&] {
               QAbstractItemModel* m = d.DBGrid1->model();
               // Column 0 of the grid carries the tick boxes.
               QVERIFY(m->flags(m->index(1, 0)) & Qt::ItemIsUserCheckable);
               m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole);
               m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole);
               QCOMPARE(m->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
             }),
             (QStringList{"2", "4"}));
    // A double click chooses nothing; a search that leaves one row returns it, ticked or not.
    QCOMPARE(abrir([&] {
               // Clearing every tick first means the result can only come from the search.
               d.b_DesmarcarTodosClick();
               QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(d.DBGrid1->model()->index(0, 1)).center());
               QVERIFY(d.isVisible());
               d.Word_Search->setText(QStringLiteral("caixa"));
               QTest::keyClick(d.Word_Search, Qt::Key_F3);
             }),
             QStringList{QStringLiteral("4")});
    // Read through a second session, the table still holds the five seeded rows after the four
    // opens.
    QVERIFY(p.outraSessao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt() == 5);
  }

  // A title click keeps the search; a search keeps the order.
  void buscaEOrdemJuntas() {
    Planta p;
    TF_PesquisaGlobal2 d;
    quandoAberta(&d, [&] {
      d.Word_Search->setText(QStringLiteral("falta"));
      d.ComboBox2->setCurrentIndex(1);  // Iniciado
      enter(d.Word_Search);
      QHeaderView* h = d.DBGrid1->horizontalHeader();
      // Clicks the header of the third column, the remark, to sort by it.
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
      QCOMPARE(codigos(*d.Query), (QStringList{"1", "5", "4"}));  // by remark, as the server compares: 'P' < 'l', ' ' < '_'
      // The search value is upper-cased and gets a trailing "%" for "Iniciado".
      QVERIFY(d.Query->paramByName(pesquisa::kParametroPesquisa).asString() == QStringLiteral("FALTA%"));
      d.Word_Search->setFocus();
      d.Word_Search->setText(QStringLiteral("de"));
      d.ComboBox2->setCurrentIndex(0);  // Contendo
      enter(d.Word_Search);
      // "de" with "Contendo" keeps "FALTA DE PRODUTO" and "FALTA DE CAIXA" but not "FALTA D'ÁGUA",
      // and the remark order 5 before 4 is kept.
      QCOMPARE(codigos(*d.Query), (QStringList{"5", "4"}));
      d.B_Cancela->click();
    });
    // Cancelling returns null and leaves the query closed.
    QVERIFY(d.Open(kMotivos, 1, 2, 2, pgWordSearch).isNull());
    QVERIFY(!d.Query->active());
  }

  void sentencaRuimChegaAoChamador() {
    Planta p;
    TF_PesquisaGlobal2 d;
    // The db::Error from a bad statement leaves Open and reaches the caller; the same dialog is
    // then reused.
    QVERIFY_THROWS_EXCEPTION(db::Error, d.Open(QStringLiteral("SELECT NADA FROM TAVRO_PCP.MOTIVO_PARALISACAO"), 1, 1, 1, pgWordSearch));
    quandoAberta(&d, [&] {
      QVERIFY(!d.Panel1->isVisible());  // pgSingle: rows only
      QVERIFY(!d.Pesquisa1->isEnabled());
      // recNo is 0-based, so 2 is the third row, code 3; with result column 2 its description is
      // returned.
      d.Query->setRecNo(2);
      enter(d.DBGrid1);
    });
    QCOMPARE(d.Open(kMotivos, 2, 1, 1, pgSingle), QVariant(QStringLiteral("REFEIÇÃO")));
  }

  void relatorioComColunaAtivo() {
    Planta p;
    TF_PesquisaGlobal5Report d;
    // Inserts before " FROM" an ATIVO column that DECODE sets to 1 for codes 1 and 2 and to 0 for
    // the rest.
    d.parametrosPesquisa.Sql = kMotivos.left(kMotivos.indexOf(QStringLiteral(" FROM"))) +
                               QStringLiteral(", DECODE(ID_MOTIVO_PARALISACAO, 1, 1, 2, 1, 0) ATIVO FROM TAVRO_PCP.MOTIVO_PARALISACAO");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.DefaultField = 2;
    quandoAberta(&d, [&] {
      // An ATIVO column shows the status panel, with only "Ativo" ticked, yet all five rows are
      // listed until a search runs.
      QVERIFY(d.PanelAtivo->isVisible());
      QVERIFY(d.cbAtivos->isChecked() && !d.cbInativos->isChecked());
      QCOMPARE(d.Query->recordCount(), 5);
      // Inactive rows in red.
      const int ativo = d.DBGrid1->colunaDoCampo(QStringLiteral("ATIVO"));
      // Row index 4 is code 5, which is inactive and so drawn in red; row 0 is active and has no
      // colour set.
      QCOMPARE(d.DBGrid1->model()->index(4, ativo).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
      QVERIFY(!d.DBGrid1->model()->index(0, ativo).data(Qt::ForegroundRole).isValid());
      d.ComboBox2->setCurrentIndex(2);  // Contendo, empty text
      QTest::keyClick(d.Word_Search, Qt::Key_F3);
      // The search applies the status filter, leaving only the active codes 1 and 2.
      QCOMPARE(codigos(*d.Query), (QStringList{"1", "2"}));
      d.cbInativos->setChecked(true);
      // With both boxes ticked all five rows return; with only "Inativo" ticked, codes 3, 4 and 5
      // remain.
      QCOMPARE(d.Query->recordCount(), 5);
      d.cbAtivos->setChecked(false);
      QCOMPARE(codigos(*d.Query), (QStringList{"3", "4", "5"}));
      d.cbInativos->setChecked(false);
      // Unticking both boxes shows this message to the operator; "Ativo" is ticked again so the
      // grid has rows for the double click.
      QCOMPARE(operador_.textos().last(), QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
      d.cbAtivos->setChecked(true);
      // A double click ticks the row and chooses.
      QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(d.DBGrid1->model()->index(1, 1)).center());
    });
    // Open without arguments uses parametrosPesquisa; the double click on row index 1 returns code
    // 2.
    QCOMPARE(d.Open(), QStringList{QStringLiteral("2")});
    QVERIFY(d.parametrosPesquisa.Sql.isEmpty());  // back to its defaults
    // After Open the parameters are back to their defaults, with operator 3.
    QCOMPARE(d.parametrosPesquisa.DefaultOperator.toInt(), 3);
  }

  void pesquisaGeralComParametro() {
    Planta p;
    TF_PesquisaGlobal d;
    // The statement carries its own :wordsearch parameter, which the dialog fills.
    d.Query->setSql(QStringLiteral("SELECT ID_MOTIVO_PARALISACAO CODIGO, DESCRICAO_MOTIVO DESCRICAO FROM TAVRO_PCP.MOTIVO_PARALISACAO "
                                   "WHERE UPPER(DESCRICAO_MOTIVO) LIKE :wordsearch"));
    d.ResultField = 2;
    quandoAberta(&d, [&] {
      QCOMPARE(d.Query->recordCount(), 5);
      QCOMPARE(QApplication::focusWidget(), d.Word_Search);
      d.RadioButton2->setChecked(true);  // Iniciado por
      // Typed with spaces around it, " falta " reaches the parameter trimmed, upper-cased and with
      // "%" appended.
      QTest::keyClicks(d.Word_Search, QStringLiteral(" falta "));
      enter(d.Word_Search);
      QCOMPARE(d.Query->recordCount(), 3);
      QCOMPARE(d.Query->paramByName(QStringLiteral("wordsearch")).asString(), QStringLiteral("FALTA%"));
      // Title clicks: ascending, then descending, the search kept.
      QHeaderView* h = d.DBGrid1->horizontalHeader();
      auto titulo = [&] { QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2)); };
      titulo();
      // The first click sorts the description ascending and the second descending, so the current
      // row becomes "FALTA DE PRODUTO".
      titulo();
      QCOMPARE(d.Query->recordCount(), 3);
      QCOMPARE(d.Query->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("FALTA DE PRODUTO"));
      enter(d.DBGrid1);
    });
    QCOMPARE(d.Open(), QVariant(QStringLiteral("FALTA DE PRODUTO")));
    // GetResults(1) reads the first column of the chosen row, code 5.
    QCOMPARE(d.GetResults(1).toInt(), 5);
  }

  // A statement the title click cannot take apart: told, put back, still usable.
  void pesquisaGeralOrdemQueFalha() {
    Planta p;
    TF_PesquisaGlobal d;
    // With WordSearch off, the search panel is hidden, as the check below confirms.
    d.WordSearch = false;
    // "where" inside a column name: cutting there breaks the statement.
    d.Query->setSql(QStringLiteral("SELECT ID_MOTIVO_PARALISACAO \"NOWHERE\" FROM TAVRO_PCP.MOTIVO_PARALISACAO "
                                   "WHERE ID_MOTIVO_PARALISACAO BETWEEN 2 AND 4"));
    const QString antes = d.Query->sqlText();
    quandoAberta(&d, [&] {
      QVERIFY(!d.Panel1->isVisible());
      QHeaderView* h = d.DBGrid1->horizontalHeader();
      // Sorting on this statement fails: the operator gets one message, the original text is
      // restored, and the rows with codes 2 to 4 remain.
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
      QCOMPARE(operador_.textos(), QStringList{QStringLiteral("Erro no filtro!")});
      QCOMPARE(d.Query->sqlText(), antes);
      QCOMPARE(d.Query->recordCount(), 3);
      d.B_Cancela->click();
    });
    QVERIFY(d.Open().isNull());
  }
};

EXPEDICAO_TEST_MAIN(TstPesquisa)
#include "tst_pesquisa.moc"
