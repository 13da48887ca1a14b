/*
 * Builds a window of the "5" family: a Sair button that closes it, a context menu whose Sair1 item
 * mirrors the button on Esc, and Enter moving on as Tab except inside an editable memo.
 */
#include "C_Single_Form5.h"

#include "EnterComoTab.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
  // The caller's screen repaints before this one builds.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  B_Sair = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"), QStyle::SP_DialogCloseButton);
  connect(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  Sair1 = itemEspelho(PopupMenu3, QStringLiteral("Sair1"), B_Sair, Qt::Key_Escape);
  usarMenuContexto(PopupMenu3);
}

// The button's connection dispatches through this virtual, so a subclass override replaces the
// plain close.
void TF_Single_Form5::B_SairClick() { close(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent* e) { return enter::tratar(this, e, enter::Modo::RespeitaMemo); }
