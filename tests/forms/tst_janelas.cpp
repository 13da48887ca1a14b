// The base windows as an operator drives them: Enter and Esc, the popup items that
// mirror the strip, the record list's permissions, sorting and filter, and the grid.
#include "base/Operador.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "forms/C_DetailGrid2.h"
#include "forms/C_DetailGrid5.h"
#include "forms/C_EntryGrid2.h"
#include "forms/C_Filter.h"
#include "forms/C_Filter5.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_Single_Form.h"
#include "forms/C_Single_Form5.h"
#include "forms/Grade.h"
#include "forms/OrdenacaoGrade.h"
#include "suporte/BancoTeste.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"
#include "suporte/PlantaTeste.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

using namespace janelas_teste;

namespace {

// One value per window family. The data rows store it as int, and each test casts it back.
enum class Tipo { Single, Single5, DetailGrid2, DetailGrid5, Filter, Filter5, EntryGrid2 };

// Builds an empty window of the given family. The final nullptr is reached only for a value
// outside the enum.
std::unique_ptr<TF_Global_Form> criar(Tipo t) {
  switch (t) {
    case Tipo::Single: return std::make_unique<TF_Single_Form>();
    case Tipo::Single5: return std::make_unique<TF_Single_Form5>();
    case Tipo::DetailGrid2: return std::make_unique<TF_DetailGrid2>();
    case Tipo::DetailGrid5: return std::make_unique<TF_DetailGrid5>();
    case Tipo::Filter: return std::make_unique<TFilter>();
    case Tipo::Filter5: return std::make_unique<TFilter5>();
    case Tipo::EntryGrid2: return std::make_unique<TF_EntryGrid2>();
  }
  return nullptr;
}

// A window of the given family with a grid over the reasons, a memo and an edit.
struct Tela {
  // Declaration order matters: the plant's database exists before motivos is set up. On
  // destruction the window (and with it the grid in Corpo) goes before the query it shows.
  PlantaTeste planta;
  db::Query motivos;
  std::unique_ptr<TF_Global_Form> janela;
  Grade* grade = nullptr;
  QPlainTextEdit* memo = nullptr;
  QLineEdit* edit = nullptr;

  explicit Tela(Tipo t) {
    // Three reasons in the column order ID, DESCRICAO_MOTIVO, OBSERVACAO. Row 3 has no
    // observation, and in the grid DESCRICAO_MOTIVO is column 1.
    planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'CHUVA', 'a')"),
                     QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'ALMOÇO', 'b')"),
                     QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'BALANÇA', NULL)")});
    motivos.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO"));
    motivos.open();
    janela = criar(t);
    grade = new Grade(janela->Corpo);
    grade->setQuery(&motivos);
    memo = new QPlainTextEdit(janela->Corpo);
    edit = new QLineEdit(janela->Corpo);
    auto* l = new QVBoxLayout(janela->Corpo);
    l->addWidget(grade);
    l->addWidget(memo);
    l->addWidget(edit);
    // Only the record list also takes the query as MainTable and the grid through setGrid. The
    // other families just hold the grid inside Corpo.
    if (auto* lista = dynamic_cast<TF_EntryGrid2*>(janela.get())) {
      lista->MainTable = &motivos;
      lista->setGrid(grade);
    }
  }
};

void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

}  // namespace

class TstJanelas : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  // ---------------------------------------------------------------- Enter

  void enterNaGradeDaAVoltaNaLinha_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("TF_Single_Form") << int(Tipo::Single);
    QTest::newRow("TF_Single_Form5") << int(Tipo::Single5);
    QTest::newRow("TF_DetailGrid2") << int(Tipo::DetailGrid2);
    QTest::newRow("TF_DetailGrid5") << int(Tipo::DetailGrid5);
    QTest::newRow("TFilter") << int(Tipo::Filter);
    QTest::newRow("TFilter5") << int(Tipo::Filter5);
  }

  // Enter moves one column right and wraps to column 0 on the same row: from (1, 0) it visits 1,
  // 2, 0. Focus stays in the grid and the record stays at recNo 1. TF_EntryGrid2 is left out of
  // the data because it leaves the grid instead.
  void enterNaGradeDaAVoltaNaLinha() {
    QFETCH(int, tipo);
    Tela t{Tipo(tipo)};
    QVERIFY(mostrar(*t.janela));
    t.grade->setFocus();
    t.grade->setCurrentIndex(t.grade->model()->index(1, 0));
    QList<int> colunas;
    for (int k = 0; k < 3; ++k) {
      enter(t.grade);
      colunas << t.grade->currentIndex().column();
    }
    QCOMPARE(colunas, (QList<int>{1, 2, 0}));
    QCOMPARE(t.grade->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), t.grade);
    QCOMPARE(t.motivos.recNo(), 1);
    // A hidden column is skipped.
    t.grade->setColunaOculta(QStringLiteral("DESCRICAO_MOTIVO"));
    enter(t.grade);
    QCOMPARE(t.grade->currentIndex().column(), 2);
  }

  void enterNoMemo_data() {
    QTest::addColumn<int>("tipo");
    // quebraLinha tells whether Enter in the memo adds a new line (true) or moves the focus to the
    // next control (false).
    QTest::addColumn<bool>("quebraLinha");
    QTest::newRow("TF_Single_Form passa adiante") << int(Tipo::Single) << false;
    QTest::newRow("TF_Single_Form5 quebra a linha") << int(Tipo::Single5) << true;
    QTest::newRow("TF_DetailGrid2 quebra a linha") << int(Tipo::DetailGrid2) << true;
    QTest::newRow("TF_DetailGrid5 quebra a linha") << int(Tipo::DetailGrid5) << true;
    QTest::newRow("TFilter quebra a linha") << int(Tipo::Filter) << true;
    QTest::newRow("TFilter5 passa adiante") << int(Tipo::Filter5) << false;
    QTest::newRow("TF_EntryGrid2 passa adiante") << int(Tipo::EntryGrid2) << false;
  }

  void enterNoMemo() {
    QFETCH(int, tipo);
    QFETCH(bool, quebraLinha);
    Tela t{Tipo(tipo)};
    QVERIFY(mostrar(*t.janela));
    t.memo->setFocus();
    QTest::keyClicks(t.memo, QStringLiteral("a"));
    enter(t.memo);
    // "b" goes to whichever widget has the focus after Enter: the memo itself when it broke the
    // line, otherwise the edit that follows it in the layout.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    if (quebraLinha) {
      QCOMPARE(t.memo->toPlainText(), QStringLiteral("a\nb"));
    } else {
      QCOMPARE(t.memo->toPlainText(), QStringLiteral("a"));
      QCOMPARE(t.edit->text(), QStringLiteral("b"));
    }
  }

  void listaPassaDaGradeAoProximoControle() {
    Tela t{Tipo::EntryGrid2};
    QVERIFY(mostrar(*t.janela));
    t.grade->setFocus();
    // Column 2 is the last one. On a list, Enter there leaves the grid for the memo instead of
    // wrapping as the other families do.
    t.grade->setCurrentIndex(t.grade->model()->index(0, 2));
    enter(t.grade);
    QCOMPARE(QApplication::focusWidget(), t.memo);
  }

  // ---------------------------------------------------------------- Esc and the popup items

  void itensDoMenuClicamOsBotoes_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QKeySequence>("tecla");
    QTest::addColumn<QString>("botao");
    QTest::newRow("Esc fecha") << int(Tipo::Single) << QKeySequence(Qt::Key_Escape) << "B_Sair";
    QTest::newRow("Esc no 5") << int(Tipo::Single5) << QKeySequence(Qt::Key_Escape) << "B_Sair";
    QTest::newRow("Ins no editor") << int(Tipo::DetailGrid2) << QKeySequence(Qt::Key_Insert) << "B_Novo";
    QTest::newRow("Ctrl+S no editor") << int(Tipo::DetailGrid5) << QKeySequence(Qt::CTRL | Qt::Key_S) << "B_Grava";
    QTest::newRow("Esc no editor") << int(Tipo::DetailGrid2) << QKeySequence(Qt::Key_Escape) << "B_Sair";
    QTest::newRow("Alt+Enter na lista") << int(Tipo::EntryGrid2) << QKeySequence(Qt::ALT | Qt::Key_Return) << "B_Altera";
    QTest::newRow("Ctrl+Del na lista") << int(Tipo::EntryGrid2) << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "B_Exclui";
    QTest::newRow("Ctrl+F na lista") << int(Tipo::EntryGrid2) << QKeySequence(Qt::CTRL | Qt::Key_F) << "B_Filtro";
  }

  // Each row pairs a key sequence with the toolbar button whose popup item must answer it. The key
  // goes to the grid, and the button must report exactly one click.
  void itensDoMenuClicamOsBotoes() {
    QFETCH(int, tipo);
    QFETCH(QKeySequence, tecla);
    QFETCH(QString, botao);
    Tela t{Tipo(tipo)};
    // A list without a query: its buttons do nothing beyond being clicked.
    if (auto* lista = dynamic_cast<TF_EntryGrid2*>(t.janela.get())) lista->MainTable = nullptr;
    QVERIFY(mostrar(*t.janela));
    auto* b = t.janela->findChild<QToolButton*>(botao);
    QVERIFY(b);
    QSignalSpy clicado(b, &QToolButton::clicked);
    t.grade->setFocus();
    QTest::keySequence(t.grade, tecla);
    QCOMPARE(clicado.count(), 1);
    if (botao == QStringLiteral("B_Sair")) QVERIFY(!t.janela->isVisible());
  }

  // The detail grid's own menu takes its keys while it has the focus.
  void menuDaGradeTemPrioridade() {
    Tela t{Tipo::DetailGrid5};
    auto* editor = static_cast<TF_DetailGrid5*>(t.janela.get());
    // With PopupMenu2 attached to the grid, Ins triggers Adiciona1 and Enter triggers Modifica1
    // instead of B_Novo and the move to the next column. That is why the column stays 0.
    t.grade->anexarMenu(editor->PopupMenu2);
    QVERIFY(mostrar(*t.janela));
    QSignalSpy adiciona(editor->Adiciona1, &QAction::triggered);
    QSignalSpy modifica(editor->Modifica1, &QAction::triggered);
    QSignalSpy novo(editor->B_Novo, &QToolButton::clicked);
    t.grade->setFocus();
    t.grade->setCurrentIndex(t.grade->model()->index(0, 0));
    QTest::keyClick(t.grade, Qt::Key_Insert);
    enter(t.grade);
    QCOMPARE(adiciona.count(), 1);
    QCOMPARE(modifica.count(), 1);
    QCOMPARE(novo.count(), 0);
    QCOMPARE(t.grade->currentIndex().column(), 0);
    // Elsewhere in the window Ins is the window's "Novo".
    t.edit->setFocus();
    QTest::keyClick(t.edit, Qt::Key_Insert);
    QCOMPARE(novo.count(), 1);
  }

  // ---------------------------------------------------------------- the record list

  void listaLePermissoes_data() {
    QTest::addColumn<int>("noInsert");
    QTest::addColumn<int>("noUpdate");
    QTest::addColumn<int>("noDelete");
    // -1 means no row in TAVRO.USUARIO for the user. The flag checks then expect everything
    // enabled and the "&Altera" text.
    QTest::newRow("sem regra para o usuário") << -1 << -1 << -1;
    QTest::newRow("só consulta") << 1 << 1 << 1;
    QTest::newRow("altera mas não inclui") << 1 << 0 << 0;
  }

  void listaLePermissoes() {
    QFETCH(int, noInsert);
    QFETCH(int, noUpdate);
    QFETCH(int, noDelete);
    Tela t{Tipo::EntryGrid2};
    if (noInsert >= 0) {
      t.planta.executar({QStringLiteral("INSERT INTO TAVRO.USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (USER, %1, %2, %3)")
                             .arg(noInsert)
                             .arg(noUpdate)
                             .arg(noDelete)});
    }
    auto* lista = static_cast<TF_EntryGrid2*>(t.janela.get());
    // The query is closed before the list is shown. Showing it must reopen the query, point
    // MainTableFiltro at it, and take its SQL as the main statement.
    t.motivos.close();
    QVERIFY(mostrar(*lista));
    QCOMPARE(lista->B_Novo->isEnabled(), noInsert != 1);
    QCOMPARE(lista->Novo1->isEnabled(), noInsert != 1);
    QCOMPARE(lista->B_Exclui->isEnabled(), noDelete != 1);
    QCOMPARE(lista->Exclui1->isEnabled(), noDelete != 1);
    // NO_UPDATE = 1 turns the edit button into a view button, without disabling it.
    QCOMPARE(lista->B_Altera->text(), noUpdate == 1 ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    QVERIFY(!lista->B_Print->isEnabled());
    QVERIFY(t.motivos.active());
    QCOMPARE(lista->MainTableFiltro, &t.motivos);
    QCOMPARE(lista->GetSQLPrincipal(), QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO"));
  }

  void tituloDaListaAlternaAOrdem() {
    Tela t{Tipo::EntryGrid2};
    auto* lista = static_cast<TF_EntryGrid2*>(t.janela.get());
    QVERIFY(mostrar(*lista));
    // The click lands 5 pixels into the section at half the header's height, so it hits that
    // column's title and not a section border.
    auto clicarTitulo = [&](int coluna) {
      QHeaderView* h = t.grade->horizontalHeader();
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
    };
    auto primeira = [&] {
      t.motivos.first();
      return t.motivos.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString();
    };
    // The first click sorts ascending, so ALMOÇO comes before BALANÇA and CHUVA. The second click
    // on the same title reverses, so CHUVA comes first.
    clicarTitulo(1);
    QCOMPARE(primeira(), QStringLiteral("ALMOÇO"));
    clicarTitulo(1);
    QCOMPARE(primeira(), QStringLiteral("CHUVA"));
    // The manifest list's sort stays ascending, and a list remembers it for its filter.
    ordenacao::OrdenaPorColuna(t.grade, 1);
    // ordenacao::OrdenaPorColuna stays ascending when repeated. The list records the quoted column
    // name as the ordering its filter will reuse.
    ordenacao::OrdenaPorColuna(t.grade, 1);
    QCOMPARE(primeira(), QStringLiteral("ALMOÇO"));
    QCOMPARE(lista->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"DESCRICAO_MOTIVO\""));
  }

  void listaAplicaFiltro() {
    Tela t{Tipo::EntryGrid2};
    auto* lista = static_cast<TF_EntryGrid2*>(t.janela.get());
    QVERIFY(mostrar(*lista));
    // Ids 2 and 3 pass ">= 2", so two records remain, and the condition is kept as
    // ULTIMA_CONDICAO_EXTRA.
    lista->AplicaFiltro(QStringLiteral("ID_MOTIVO_PARALISACAO >= 2"));
    QCOMPARE(t.motivos.recordCount(), 2);
    QCOMPARE(lista->ULTIMA_CONDICAO_EXTRA, QStringLiteral("ID_MOTIVO_PARALISACAO >= 2"));
    // A condition the database refuses tells the operator and leaves the list as it was.
    lista->AplicaFiltro(QStringLiteral("COLUNA_QUE_NAO_EXISTE = 1"));
    QCOMPARE(t.motivos.recordCount(), 2);
    // operador_ comes from TesteComOperador and collects the messages shown to the operator. The
    // last one must be the filter error.
    QVERIFY(operador_.textos().last().startsWith(QStringLiteral("Erro no filtro!")));
  }

  // The framework's texts in the other languages; the shared search dialog, built before
  // the language is chosen, follows the change.
  void traducoes_data() {
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("contendo");
    QTest::newRow("espanhol") << "es" << "&Nuevo" << "Conteniendo";
    QTest::newRow("inglês") << "en" << "&New" << "Containing";
  }

  void traducoes() {
    QFETCH(QString, idioma);
    QFETCH(QString, novo);
    QFETCH(QString, contendo);
    // The search dialog exists before the translator is installed, so it has to react to the
    // language change. The list built after it simply gets translated texts.
    TF_PesquisaGlobal2 pesquisa;
    QTranslator t;
    // Loads "forms_es" or "forms_en" from the ":/i18n" resource folder. The test fails at once if
    // that file is missing.
    QVERIFY(t.load(QStringLiteral("forms_") + idioma, QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&t);
    TF_EntryGrid2 lista;
    QCOMPARE(lista.B_Novo->text(), novo);
    // QTRY_COMPARE waits, because the dialog's combo is updated only when the change event is
    // processed.
    QTRY_COMPARE(pesquisa.ComboBox2->itemText(0), contendo);
    QCoreApplication::removeTranslator(&t);
    QTRY_COMPARE(pesquisa.ComboBox2->itemText(0), QStringLiteral("Contendo"));
  }

  // ---------------------------------------------------------------- the grid

  void gradeFormataEColore() {
    PlantaTeste p;
    db::Query q;
    // Two rows from DUAL: weights 1234.5 and 0.25, quantities 7 and 12, and ATIVO 'SIM' and 'NAO'.
    q.setSql(QStringLiteral("SELECT 1234.5 PESO, 7 QTDE, 'SIM' ATIVO FROM DUAL UNION ALL SELECT 0.25, 12, 'NAO' FROM DUAL"));
    q.open();
    Grade g;
    g.setQuery(&q);
    g.setFormato(QStringLiteral("PESO"), QStringLiteral(",0.000"));
    g.setFormato(QStringLiteral("QTDE"), QStringLiteral("000"));
    // Rows whose ATIVO (column 2) is 'NAO' get red as the foreground colour. The others get
    // default Cores, which leaves ForegroundRole invalid.
    g.setCoresDaLinha([&](int linha) -> ModeloGrade::Cores {
      return q.valor(linha, 2).toString() == QStringLiteral("NAO") ? ModeloGrade::Cores{QColor(), QColor(Qt::red)} : ModeloGrade::Cores{};
    });
    const QAbstractItemModel* m = g.model();
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("1.234,500"));
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("0,250"));
    // The "000" format pads 7 to "007", and ",0.000" turns 0.25 into "0,250".
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("007"));
    QVERIFY(!m->index(0, 2).data(Qt::ForegroundRole).isValid());
    QCOMPARE(m->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // An editor starts from the plain number.
    QCOMPARE(m->index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("1234,5"));
  }

  void gradeEditavelESomenteLeitura() {
    Tela t{Tipo::Single5};
    // An empty update object with cached updates keeps every edit in the query's cache, so nothing
    // is written to the database.
    const db::UpdateSql nada;
    t.motivos.close();
    t.motivos.setCachedUpdates(true);
    t.motivos.setUpdateObject(&nada);
    t.motivos.open();
    QVERIFY(mostrar(*t.janela));
    t.grade->setFocus();
    t.grade->setCurrentIndex(t.grade->model()->index(0, 1));
    // The grid starts read-only, so the "X" changes nothing.
    QTest::keyClicks(t.grade, QStringLiteral("X"));  // read-only: nothing happens
    QCOMPARE(t.motivos.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("CHUVA"));
    t.grade->setReadOnly(false);
    // The 'G' both opens the editor and becomes its first letter, so typing "RANIZO" afterwards
    // gives "GRANIZO".
    QTest::keyClick(t.grade, 'G');  // opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("RANIZO"));
    enter(QApplication::focusWidget());  // commits and moves to the next column
    QCOMPARE(t.grade->currentIndex().column(), 2);
    QCOMPARE(t.motivos.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("GRANIZO"));
    // post must leave the change pending in the cache, since nothing is applied.
    t.motivos.post();
    QVERIFY(t.motivos.updatesPending());
  }

  // A grid over a large result reads the rows as they are scrolled into view; a sort by
  // its title is the engine's, over every row, and reads again only what it shows.
  void gradeLeAoRolar() {
    BancoTeste b;
    b.executar({QStringLiteral("CREATE TABLE TAVRO_PCP.LOTE_TESTE (ID NUMBER(6) PRIMARY KEY, NOME VARCHAR2(10))")});
    // NOME holds kTotal − id padded to five digits: id 1 gets "N74999" and id 75000 gets "N00000".
    // Sorting by NOME therefore reverses the id order.
    constexpr int kTotal = 75000;
    {
      db::Transacao t(b.database());
      // One prepared insert is rebound and run for each row, all inside one transaction that is
      // confirmed at the end.
      auto c = b.database().conexao().preparar(QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_TESTE (ID, NOME) VALUES (:ID, :NOME)"));
      for (int id = 1; id <= kTotal; ++id) {
        c->ligar(0, id);
        c->ligar(1, QStringLiteral("N%1").arg(kTotal - id, 5, 10, QLatin1Char('0')));
        c->executar();
      }
      t.confirmar();
    }
    db::Query q;
    q.setSql(QStringLiteral("SELECT ID, NOME FROM TAVRO_PCP.LOTE_TESTE ORDER BY ID"));
    Grade g;
    g.setQuery(&q);
    g.resize(300, 400);
    q.open();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QAbstractItemModel* m = g.model();
    const int primeiras = m->rowCount();
    // Right after opening, only part of the rows is read: some, but fewer than 1000.
    QVERIFY(primeiras > 0 && primeiras < 1000);
    QCOMPARE(g.currentIndex().row(), 0);
    g.scrollToBottom();
    // Scrolling to the bottom reads more rows, but still not all 75000.
    QTRY_VERIFY(m->rowCount() > primeiras);
    QVERIFY(m->rowCount() < kTotal);

    // The sort by NOME brings id 75000 ("N00000") and then 74999 to the top. The grid still holds
    // only part of the rows, and the current row goes back to 0.
    ordenacao::OrdenaPorColuna(&g, 1);
    QCOMPARE(m->index(0, 0).data().toInt(), kTotal);  // "N00000", the last row by number
    QCOMPARE(m->index(1, 0).data().toInt(), kTotal - 1);
    QVERIFY(m->rowCount() < kTotal);
    QCOMPARE(g.currentIndex().row(), 0);
    // Counting the records reads the rest, and the grid shows them.
    QCOMPARE(q.recordCount(), kTotal);
    QCOMPARE(m->rowCount(), kTotal);
    QCOMPARE(m->index(kTotal - 1, 0).data().toInt(), 1);
  }

  void gradeSelecionaVariasLinhas() {
    Tela t{Tipo::Single};
    // With multiple selection on, a plain click on row 0 and a Ctrl click on row 2 select both
    // rows. The record follows the last click, so recNo is 2.
    t.grade->setSelecaoMultipla(true);
    QVERIFY(mostrar(*t.janela));
    auto clicar = [&](int linha, Qt::KeyboardModifiers mods) {
      const QRect r = t.grade->visualRect(t.grade->model()->index(linha, 0));
      QTest::mouseClick(t.grade->viewport(), Qt::LeftButton, mods, r.center());
    };
    clicar(0, {});
    clicar(2, Qt::ControlModifier);
    QCOMPARE(t.grade->linhasSelecionadas(), (QList<int>{0, 2}));
    QCOMPARE(t.motivos.recNo(), 2);
  }
};

EXPEDICAO_TEST_MAIN(TstJanelas)
#include "tst_janelas.moc"
