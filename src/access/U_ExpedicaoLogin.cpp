/*
 * Shipping variant of the login dialog: focus starts in the password, Escape cancels, and leaving
 * a filled password field presses OK. OK runs the base handling and then the credential check,
 * guarded by verificando_.
 */
#include "U_ExpedicaoLogin.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* parent) : TF_Login(parent, true) {
  setObjectName(QStringLiteral("F_ExpedicaoLogin"));
  // This filter is what drives eventFilter below.
  Senha->installEventFilter(this);
}

void TF_ExpedicaoLogin::FormShow() {
  TF_Login::FormShow();
  Senha->setFocus();
}

void TF_ExpedicaoLogin::B_OKClick() {
  // A click arriving while a check is in progress, such as one raised by the focus filter, returns
  // here at once.
  if (verificando_) return;
  verificando_ = true;
  TF_Login::B_OKClick();  // closes first; the caller reads Conectou
  verificar();
  verificando_ = false;
}

bool TF_ExpedicaoLogin::FormKeyPress(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    B_Cancela->click();
    return true;
  }
  return TF_Login::FormKeyPress(e);
}

// Leaving the password with something typed in it is the same as pressing OK.
bool TF_ExpedicaoLogin::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Senha && evento->type() == QEvent::FocusOut && isVisible() && !Senha->text().isEmpty()) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Focus lost because the window was deactivated or a popup opened does not count as leaving
    // the field.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) B_OK->click();
  }
  return TF_Login::eventFilter(objeto, evento);
}
