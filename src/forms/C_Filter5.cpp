/*
 * Builds the "5" family OK and Cancela dialog. Before closing, each button clears the focus, so
 * the active control's exit handling runs first.
 */
#include "C_Filter5.h"

#include "EnterComoTab.h"

#include <QKeyEvent>
#include <QToolButton>

TFilter5::TFilter5(QWidget* parent) : TF_Global_Form5(parent) {
  SpeedButton2 = Panel_ToolBar->adicionarBotao(QStringLiteral("SpeedButton2"), tr("&OK"), QString(), QStyle::SP_DialogOkButton);
  SpeedButton1 = Panel_ToolBar->adicionarBotao(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString(), QStyle::SP_DialogCancelButton);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

void TFilter5::limparControleAtivo() {
  // Nothing happens when no widget has focus. Otherwise clearing the focus sends the usual
  // focus-out to the widget before the dialog ends.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
}

void TFilter5::SpeedButton2Click() {
  limparControleAtivo();
  accept();
}

void TFilter5::SpeedButton1Click() {
  limparControleAtivo();
  reject();
}

bool TFilter5::FormKeyPress(QKeyEvent* e) {
  // Focus moves only from a control that has it.
  if (enter::ehEnter(e) && !focusWidget()) return true;
  return enter::tratar(this, e, enter::Modo::Simples);
}
