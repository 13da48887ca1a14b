/*
 * Builds the window that report-parameter screens derive from: three toolbar buttons, a context
 * menu mirroring them on Ctrl+L, Ctrl+P and Esc, and Enter acting as Tab. Visualiza and Imprime
 * both run through guarda, which calls the handler the screen stored in EventoVisualizaFilho or
 * EventoImprimeFilho while BotaoClicado is set.
 */
#include "C_Print_Form.h"

#include "EnterComoTab.h"

#include <QMenu>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_Global_Form(parent, Familia::Classica) {
  setWindowTitle(tr("Relatorio"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  B_Visualiza = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibe o relatório no vídeo"),
                                              QStyle::SP_FileDialogContentsView);
  B_Imprime = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprime o relatório"), QStyle::SP_FileIcon);
  Panel_ToolBar->adicionarDivisor();
  B_Sair = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fecha a tela"), QStyle::SP_DialogCloseButton);
  // The lambdas read the handler when clicked, so a screen may assign it after this constructor.
  connect(B_Visualiza, &QToolButton::clicked, this, [this] { guarda(EventoVisualizaFilho); });
  connect(B_Imprime, &QToolButton::clicked, this, [this] { guarda(EventoImprimeFilho); });
  connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
  PopupMenu1 = new QMenu(this);
  itemEspelho(PopupMenu1, QStringLiteral("Visualiza1"), B_Visualiza, QKeySequence(Qt::CTRL | Qt::Key_L));
  itemEspelho(PopupMenu1, QStringLiteral("Imprime1"), B_Imprime, QKeySequence(Qt::CTRL | Qt::Key_P));
  itemEspelho(PopupMenu1, QStringLiteral("Sair1"), B_Sair, Qt::Key_Escape);
  usarMenuContexto(PopupMenu1);
}

void TF_Print_Form::guarda(const std::function<void()>& evento) {
  // Leaving the focused field runs its validation before the report is built.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  // The focus is cleared even when the click is then dropped because a handler is running or none
  // is set.
  if (BotaoClicado || !evento) return;
  BotaoClicado = true;
  try {
    evento();
  } catch (...) {
    // The flag is reset before rethrowing, so a failed report does not leave both buttons dead.
    BotaoClicado = false;
    throw;
  }
  BotaoClicado = false;
}

// Simples mode: Enter in a grid moves to its next column, anywhere else to the next control.
bool TF_Print_Form::FormKeyPress(QKeyEvent* e) { return enter::tratar(this, e, enter::Modo::Simples); }
