// Listings, the preview and the report-parameter base: what lands on the page (read
// back from a PDF), how the preview pages, the guard against double clicks.
#include "base/Operador.h"
#include "db/Query.h"
#include "forms/C_EntryGrid2.h"
#include "forms/C_Print_Form.h"
#include "forms/Grade.h"
#include "forms/NumEdit.h"
#include "forms/U_Listagem.h"
#include "forms/U_Preview.h"
#include "suporte/JanelasTeste.h"
#include "suporte/PlantaTeste.h"
#include "suporte/TesteComOperador.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas_teste;

namespace {

// A grid over `linhas` rows of a weight and a description.
struct Tela {
  // Members are built in declaration order, so the plant's database exists before the query, and
  // the window exists before the grid is parented to it. Destruction runs in reverse: the window
  // deletes its child grid before the query that the grid reads goes away.
  PlantaTeste planta;
  db::Query q;
  QWidget janela;
  Grade* grade = new Grade(&janela);
  explicit Tela(int linhas) {
    // The inserts run in one transaction and are committed before the query at the end of the
    // constructor opens, so the listing reads rows 1 to `linhas`.
    planta.database().startTransaction();
    for (int k = 1; k <= linhas; ++k) {
      planta.database().execSql(QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) VALUES (:N, 'X')"),
                                {{QStringLiteral("N"), k}});
    }
    planta.database().commit();
    // PESO is 1234.5 times the id: row 3 gives 3703.5, which the ",0.000" format prints as
    // "3.703,500". ORDER BY 1 keeps the rows in id order, and CAIXA, PESO and DESCRICAO become
    // grid columns 0, 1 and 2.
    q.setSql(QStringLiteral("SELECT ID_MOTIVO_PARALISACAO CAIXA, 1234.5 * ID_MOTIVO_PARALISACAO PESO, "
                            "'Caixa nº ' || ID_MOTIVO_PARALISACAO DESCRICAO FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY 1"));
    q.open();
    grade->setQuery(&q);
    // ",0.000" means a thousands separator and three decimals, as gradeFormataEColore shows with
    // 1234.5 becoming "1.234,500".
    grade->setFormato(QStringLiteral("PESO"), QStringLiteral(",0.000"));
    grade->setTitulo(QStringLiteral("PESO"), QStringLiteral("Peso (kg)"));
    (new QVBoxLayout(&janela))->addWidget(grade);
  }
};

// Runs pdftotext with -layout and "-" so the text comes back on standard output. If the tool fails
// or times out, the result is empty and every contains check in the caller fails with the text
// shown.
QString textoDoPdf(const QString& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TstImpressao : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Puts the logo source back to nullptr after each test, so the throwing source set in
  // listagemEmPdf does not reach later tests.
  void cleanup() {
    TesteComOperador::cleanup();
    TF_Listagem::definirFonteLogotipo(nullptr);
  }

  // A QSKIP in initTestCase skips every test in the class, which keeps machines without the tool
  // from failing on the PDF check.
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext (poppler-utils) não instalado");
  }

  // The listing as printed: title, formatted values, footer; a logo that cannot be read
  // leaves the listing without it.
  void listagemEmPdf() {
    Tela t(3);
    t.grade->ajustarLarguras();
    TF_Listagem::definirFonteLogotipo([]() -> QImage { throw std::runtime_error("sem logotipo"); });
    TF_Listagem l;
    l.setTitulo(QStringLiteral("Listagem Motivos de Paralisação"));
    l.CriaRelatorio(t.grade);
    // All three query columns fit after ajustarLarguras, so the listing stays in portrait.
    QCOMPARE(l.colunas().size(), 3);
    QVERIFY(!l.paisagem());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    QVERIFY(TF_Preview::salvarPdf(l, pdf));
    const QString texto = textoDoPdf(pdf);
    // "3.703,500" is row 3's weight (1234.5 × 3), and "Caixa nº 2" is row 2's description. The
    // last three strings come from the listing's header and footer, not from the grid.
    for (const QString& esperado : {QStringLiteral("Listagem Motivos de Paralisação"), QStringLiteral("Peso (kg)"), QStringLiteral("3.703,500"),
                                    QStringLiteral("Caixa nº 2"), QStringLiteral("TAVRO - Sistemas Corporativos"), QStringLiteral("Emissão:"),
                                    QStringLiteral("Página: 1")}) {
      QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" não está em:\n") + texto));
    }
  }

  // More columns than a landscape page takes: the page turns and the rest is left out.
  void colunasQueNaoCabem() {
    Tela t(2);
    // The 700-wide middle column cannot follow the 500-wide first one on the page. It is dropped,
    // and the 200-wide third one still fits after it, giving columns {0, 2} in landscape.
    t.grade->setColumnWidth(0, 500);
    t.grade->setColumnWidth(1, 700);
    t.grade->setColumnWidth(2, 200);
    TF_Listagem l;
    l.CriaRelatorio(t.grade);
    QVERIFY(l.paisagem());
    QCOMPARE(l.colunasImpressas(), (QList<int>{0, 2}));
    // After CAIXA is hidden, the rebuilt listing has only PESO and DESCRICAO. The first column
    // takes the title from setTitulo and the right alignment of a number.
    t.grade->setColunaOculta(QStringLiteral("CAIXA"));
    l.CriaRelatorio(t.grade);
    QCOMPARE(l.colunas().size(), 2);
    QCOMPARE(l.colunas()[0].titulo, QStringLiteral("Peso (kg)"));
    QCOMPARE(l.colunas()[0].alinhamento, Qt::AlignRight);
  }

  void previaPagina() {
    // 200 rows are enough for at least three pages, so the first, the last and a middle page all
    // differ.
    Tela t(200);
    TF_Listagem l;
    l.setTitulo(QStringLiteral("Caixas"));
    l.CriaRelatorio(t.grade);
    TF_Preview previa;
    // The checks are handed over before Execute, which opens the preview; they run against the
    // open window.
    quandoAberta(&previa, [&] {
      QVERIFY(previa.Executed);
      const int total = previa.totalPaginas();
      QVERIFY(total >= 3);
      QCOMPARE(previa.paginaAtual(), 1);
      previa.B_Ultima->click();
      QCOMPARE(previa.paginaAtual(), total);
      previa.NumEdit1->setFocus();
      // Page Down at the bottom of the last page stays there.
      for (int k = 0; k < 30; ++k) QTest::keyClick(previa.NumEdit1, Qt::Key_PageDown);
      QCOMPARE(previa.paginaAtual(), total);
      QCOMPARE(previa.NumEdit1->value(), double(total));
      QTest::keyClick(previa.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
      QCOMPARE(previa.paginaAtual(), 1);
      previa.B_Proxima->click();
      QCOMPARE(previa.paginaAtual(), 2);
      previa.NumEdit1->setFocus();
      previa.NumEdit1->selectAll();
      // selectAll makes the typed "3" replace the shown page number, and Return makes the preview
      // jump to it.
      QTest::keyClicks(previa.NumEdit1, QStringLiteral("3"));
      QTest::keyClick(previa.NumEdit1, Qt::Key_Return);
      QCOMPARE(previa.paginaAtual(), 3);
      QCOMPARE(previa.L_Status->text(), QStringLiteral("Página 3 de %1").arg(total));
      // Both the combo index and ZoomChange are set. Index 2 must give a zoom factor of 1.0, and
      // the focus must return to the page field afterwards.
      previa.Zoom->setCurrentIndex(2);
      previa.ZoomChange(2);
      QCOMPARE(previa.ppViewer1->zoomFactor(), 1.0);
      QCOMPARE(QApplication::focusWidget(), previa.NumEdit1);
      // Escape in the page field closes the preview.
      QTest::keyClick(previa.NumEdit1, Qt::Key_Escape);
      QVERIFY(!previa.isVisible());
    });
    previa.Execute(l);
  }

  void listaImprimeSuaGrade() {
    Tela t(2);
    // The list gets the grid but no query. B_Print is enabled by hand so the click reaches the
    // printing path.
    TF_EntryGrid2 lista;
    lista.setWindowTitle(QStringLiteral("Motivos"));
    lista.Grid = t.grade;
    lista.B_Print->setEnabled(true);
    QString titulo;
    // quandoModal catches the modal preview that the click opens, reads its report, and closes it
    // with B_Sair so the click returns.
    quandoModal<TF_Preview>([&](TF_Preview* p) {
      titulo = p->relatorio()->titulo();
      QCOMPARE(p->totalPaginas(), 1);
      p->B_Sair->click();
    });
    lista.B_Print->click();
    // The report title is the window title "Motivos" with "Listagem " in front.
    QCOMPARE(titulo, QStringLiteral("Listagem Motivos"));
  }

  // A second click while the first is still running is ignored, also after a failure.
  void guardaDosBotoes() {
    TF_Print_Form janela;
    auto* campo = new QLineEdit(janela.Corpo);
    (new QVBoxLayout(janela.Corpo))->addWidget(campo);
    QVERIFY(mostrar(janela));
    campo->setFocus();
    int visualizacoes = 0;
    bool falhar = false;
    // While the view handler runs, it clicks both buttons again. The guard must ignore both
    // clicks, which keeps the counts at 1 and 0.
    janela.EventoVisualizaFilho = [&] {
      ++visualizacoes;
      QVERIFY(!campo->hasFocus());  // the field was left first
      janela.B_Visualiza->click();
      janela.B_Imprime->click();
      if (falhar) throw std::runtime_error("sem impressora");
    };
    int impressoes = 0;
    janela.EventoImprimeFilho = [&] { ++impressoes; };
    janela.B_Visualiza->click();
    QCOMPARE(visualizacoes, 1);
    QCOMPARE(impressoes, 0);
    falhar = true;
    // The exception from the handler leaves the click and reaches capturar. BotaoClicado must
    // still be cleared, or the B_Imprime click below would be ignored.
    QCOMPARE(capturar([&] { janela.B_Visualiza->click(); }), QStringLiteral("sem impressora"));
    QVERIFY(!janela.BotaoClicado);
    janela.B_Imprime->click();
    QCOMPARE(impressoes, 1);
  }
};

EXPEDICAO_TEST_MAIN(TstImpressao)
#include "tst_impressao.moc"
