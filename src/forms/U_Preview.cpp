/*
 * Preview window that renders a Relatorio through a QPrintPreviewWidget bound to its own
 * high-resolution printer. Execute hands over the report, lets it set the page layout and runs the
 * dialog; while it runs, the viewer's paint requests go to the report's imprimir, and the print
 * and PDF buttons use the same report. The buttons, the page field and the keyboard all go through
 * irParaPagina, which keeps the page in range and refreshes the field and the status line.
 * salvarPdf and imprimirDireto do the same setup and drawing without a window.
 */
#include "U_Preview.h"

#include "NumEdit.h"
#include "Relatorio.h"
#include "base/Operador.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Preview::TF_Preview(QWidget* parent) : TF_Global_Form(parent, Familia::Cinco), impressora_(new QPrinter(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("F_Preview"));
  setWindowTitle(tr("Visualização"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  BarraFerramentas* barra = Panel_ToolBar;
  B_Sair = barra->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"), QStyle::SP_DialogCloseButton);
  B_Imprime = barra->adicionarBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"), QStyle::SP_FileIcon);
  B_Pdf = barra->adicionarBotao(QStringLiteral("B_Pdf"), tr("Salvar &PDF"), tr("Salvar o relatório como PDF"), QStyle::SP_DialogSaveButton);
  barra->adicionarDivisor();
  B_Primeira = barra->adicionarBotao(QStringLiteral("B_Primeira"), tr("Primeira"), tr("Primeira página"), QStyle::SP_MediaSkipBackward);
  B_Anterior = barra->adicionarBotao(QStringLiteral("B_Anterior"), tr("Anterior"), tr("Página anterior"), QStyle::SP_MediaSeekBackward);
  B_Proxima = barra->adicionarBotao(QStringLiteral("B_Proxima"), tr("Próxima"), tr("Próxima página"), QStyle::SP_MediaSeekForward);
  B_Ultima = barra->adicionarBotao(QStringLiteral("B_Ultima"), tr("Última"), tr("Última página"), QStyle::SP_MediaSkipForward);
  barra->adicionarDivisor();

  // The page number and the zoom sit on the strip, each under its label.
  auto campo = [&](const QString& rotulo, QWidget* w) {
    auto* caixa = new QWidget(barra->ToolBar1);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(4, 0, 4, 0);
    l->setSpacing(1);
    auto* r = new QLabel(rotulo, caixa);
    r->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    l->addWidget(r);
    w->setParent(caixa);
    l->addWidget(w);
    static_cast<QHBoxLayout*>(barra->ToolBar1->layout())->insertWidget(barra->ToolBar1->layout()->count() - 1, caixa);
  };
  NumEdit1 = new NumEdit;
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  NumEdit1->setDecimals(0);
  NumEdit1->setAlignment(Qt::AlignCenter);
  NumEdit1->setToolTip(tr("Ir para a página ..."));
  NumEdit1->setFixedWidth(60);
  campo(tr("Paginação"), NumEdit1);
  Zoom = new QComboBox;
  Zoom->setObjectName(QStringLiteral("Zoom"));
  // The first three entries are handled by index in ZoomChange; the rest must end in "%" to be
  // read as a factor.
  Zoom->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                  QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
  campo(tr("Zoom"), Zoom);

  // The viewer draws on impressora_, so the layout prepararPagina sets in Execute holds for the
  // preview and for printing.
  ppViewer1 = new QPrintPreviewWidget(impressora_.get(), Corpo);
  ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
  ppViewer1->setViewMode(QPrintPreviewWidget::SinglePageView);
  ppViewer1->fitToWidth();
  L_Status = new QLabel(Corpo);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  L_Status->setContentsMargins(6, 2, 6, 2);
  auto* corpo = new QVBoxLayout(Corpo);
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(0);
  corpo->addWidget(ppViewer1, 1);
  corpo->addWidget(L_Status);

  // Executed turns true on the first paint request, with or without a report.
  connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
    if (relatorio_) relatorio_->imprimir(*p);
    Executed = true;
  });
  connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TF_Preview::atualizarStatus);
  connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
  connect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
  connect(B_Pdf, &QToolButton::clicked, this, &TF_Preview::B_PdfClick);
  connect(B_Primeira, &QToolButton::clicked, this, [this] { irParaPagina(1); });
  // On page 1 this asks for page 0, which irParaPagina brings back to 1.
  connect(B_Anterior, &QToolButton::clicked, this, [this] { irParaPagina(paginaAtual() - 1); });
  connect(B_Proxima, &QToolButton::clicked, this, [this] { irParaPagina(paginaAtual() + 1); });
  connect(B_Ultima, &QToolButton::clicked, this, [this] { irParaPagina(totalPaginas()); });
  connect(NumEdit1, &NumEdit::saiu, this, [this] { irParaPagina(static_cast<int>(NumEdit1->value())); });
  connect(Zoom, &QComboBox::activated, this, &TF_Preview::ZoomChange);

  auto* menu = new QMenu(this);
  // Ctrl+P mirrors the print button and Escape the close button; Ctrl+G and Ctrl+Z move focus to
  // the page field and the zoom.
  itemEspelho(menu, QStringLiteral("Imprime1"), B_Imprime, QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(item(menu, QStringLiteral("IrPagina1"), tr("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G)),
          &QAction::triggered, NumEdit1, [this] { NumEdit1->setFocus(); });
  connect(item(menu, QStringLiteral("Zoom1"), tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered, Zoom,
          [this] { Zoom->setFocus(); });
  itemEspelho(menu, QStringLiteral("Sair1"), B_Sair, Qt::Key_Escape);
  usarMenuContexto(menu);
  resize(900, 700);
}

TF_Preview::~TF_Preview() = default;

int TF_Preview::Execute(Relatorio& relatorio) {
  relatorio_ = &relatorio;
  // The layout is set before updatePreview, so the first render already uses the report's
  // orientation; relatorio_ is set only while exec runs, and the button slots do nothing outside
  // it.
  relatorio.prepararPagina(*impressora_);
  setWindowState(windowState() | Qt::WindowMaximized);
  ppViewer1->updatePreview();
  const int r = exec();
  relatorio_ = nullptr;
  return r;
}

bool TF_Preview::salvarPdf(Relatorio& relatorio, const QString& arquivo) {
  // A printer of its own, so the preview's printer keeps its settings; success is judged by the
  // state after drawing.
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(arquivo);
  pdf.setDocName(relatorio.titulo());
  relatorio.prepararPagina(pdf);
  relatorio.imprimir(pdf);
  return pdf.printerState() != QPrinter::Error;
}

void TF_Preview::imprimirDireto(Relatorio& relatorio, QPrinter& impressora) {
  impressora.setDocName(relatorio.titulo());
  relatorio.prepararPagina(impressora);
  relatorio.imprimir(impressora);
}

int TF_Preview::paginaAtual() const { return ppViewer1->currentPage(); }

int TF_Preview::totalPaginas() const { return ppViewer1->pageCount(); }

void TF_Preview::irParaPagina(int pagina) {
  // Example: with 5 pages, 7 becomes 5; with none, the upper bound is still 1.
  ppViewer1->setCurrentPage(std::clamp(pagina, 1, std::max(1, totalPaginas())));
  atualizarStatus();
}

void TF_Preview::atualizarStatus() {
  NumEdit1->setValue(paginaAtual());
  L_Status->setText(tr("Página %1 de %2").arg(paginaAtual()).arg(totalPaginas()));
}

void TF_Preview::B_ImprimeClick() {
  if (!relatorio_) return;
  QPrintDialog dialogo(impressora_.get(), this);
  // The dialog edits impressora_, the printer the preview shares, so the chosen settings also stay
  // for later previews.
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
  if (dialogo.exec() == QDialog::Accepted) relatorio_->imprimir(*impressora_);
}

void TF_Preview::B_PdfClick() {
  if (!relatorio_) return;
  // The suggested file name is the report's title plus ".pdf"; an empty answer means the dialog
  // was cancelled.
  const QString arquivo = QFileDialog::getSaveFileName(this, tr("Salvar como PDF"), relatorio_->titulo() + QStringLiteral(".pdf"),
                                                       tr("Documentos PDF (*.pdf)"));
  if (arquivo.isEmpty()) return;
  if (!salvarPdf(*relatorio_, arquivo)) Operador::atual().informar({tr("Não foi possível gravar o arquivo %1").arg(arquivo), Operador::Tipo::Erro});
}

void TF_Preview::ZoomChange(int indice) {
  switch (indice) {
    case 0: ppViewer1->fitToWidth(); break;
    case 1: ppViewer1->fitInView(); break;
    case 2: ppViewer1->setZoomFactor(1.0); break;
    default: {
      const QString t = Zoom->itemText(indice);
      // Example: "75%" loses its last character and gives 0.75.
      ppViewer1->setZoomFactor(t.left(t.size() - 1).toDouble() / 100.0);
    }
  }
  // Focus goes back to the page field because the keyboard navigation acts only while that field
  // has focus.
  NumEdit1->setFocus();
}

bool TF_Preview::FormKeyPress(QKeyEvent* e) { return focusWidget() == NumEdit1 && teclaPaginacao(e); }

// The page number field drives the viewer from the keyboard.
bool TF_Preview::teclaPaginacao(QKeyEvent* e) {
  // The scroll bars belong to the viewer's inner QGraphicsView, found as a child; without it the
  // scrolling keys do nothing while the page keys still work.
  auto* vista = ppViewer1->findChild<QGraphicsView*>();
  QScrollBar* vertical = vista ? vista->verticalScrollBar() : nullptr;
  QScrollBar* horizontal = vista ? vista->horizontalScrollBar() : nullptr;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  auto rolar = [](QScrollBar* b, int passos) {
    if (b) b->setValue(b->value() + passos * b->singleStep());
  };
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: irParaPagina(static_cast<int>(NumEdit1->value())); break;
    // PageUp and PageDown scroll ten single steps rather than a whole page.
    case Qt::Key_PageUp: rolar(vertical, -10); break;
    case Qt::Key_PageDown: rolar(vertical, 10); break;
    case Qt::Key_Home:
      // Without Ctrl, Home only reapplies the current page.
      irParaPagina(ctrl ? 1 : paginaAtual());
      break;
    case Qt::Key_End:
      // With Ctrl or on the last page, End goes to the last page and scrolls to its bottom;
      // otherwise it moves to the next page and scrolls up by one viewport height.
      if (ctrl || paginaAtual() >= totalPaginas()) {
        irParaPagina(totalPaginas());
        if (vertical) vertical->setValue(vertical->maximum());
      } else {
        const int pagina = paginaAtual();
        irParaPagina(pagina + 1);
        if (vertical && vista) vertical->setValue(vertical->value() - vista->viewport()->height());
      }
      break;
    case Qt::Key_Up: rolar(vertical, -1); break;
    case Qt::Key_Down: rolar(vertical, 1); break;
    case Qt::Key_Left: rolar(horizontal, -1); break;
    case Qt::Key_Right: rolar(horizontal, 1); break;
    default: return false;
  }
  // Every handled key refreshes the field and the status line and is reported as consumed.
  atualizarStatus();
  return true;
}
