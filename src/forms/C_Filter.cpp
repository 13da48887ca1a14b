/*
 * Builds the classic OK and Cancela dialog: the two toolbar buttons map straight to accept and
 * reject.
 */
#include "C_Filter.h"

#include "EnterComoTab.h"

#include <QToolButton>

TFilter::TFilter(QWidget* parent) : TF_Global_Form(parent, Familia::Classica) {
  setWindowTitle(tr("Filter"));
  B_OK = Panel_ToolBar->adicionarBotao(QStringLiteral("B_OK"), tr("&OK"), QString(), QStyle::SP_DialogOkButton);
  B_Cancela = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(), QStyle::SP_DialogCancelButton);
  connect(B_OK, &QToolButton::clicked, this, &TFilter::B_OKClick);
  connect(B_Cancela, &QToolButton::clicked, this, &TFilter::B_CancelaClick);
}

void TFilter::B_OKClick() { accept(); }

void TFilter::B_CancelaClick() { reject(); }

// The key handler uses RespeitaMemo mode, so Enter acts as Tab except inside a memo.
bool TFilter::FormKeyPress(QKeyEvent* e) { return enter::tratar(this, e, enter::Modo::RespeitaMemo); }
