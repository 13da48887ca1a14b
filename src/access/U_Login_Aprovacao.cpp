/*
 * Approval login: focus starts in the password, Enter presses OK and Escape cancels; OK closes
 * through the base handler and only then runs verificar.
 */
#include "U_Login_Aprovacao.h"

#include "forms/EnterComoTab.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TF_Login_Aprovacao::TF_Login_Aprovacao(QWidget* parent) : TF_Login(parent, false) {
  setObjectName(QStringLiteral("F_Login_Aprovacao"));
}

void TF_Login_Aprovacao::FormShow() {
  TF_Login::FormShow();
  Senha->setFocus();
}

void TF_Login_Aprovacao::B_OKClick() {
  TF_Login::B_OKClick();  // closes first; the caller reads Conectou
  verificar();
}

bool TF_Login_Aprovacao::FormKeyPress(QKeyEvent* e) {
  if (enter::ehEnter(e)) {
    B_OK->click();
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    B_Cancela->click();
    return true;
  }
  // Keys other than Enter and Escape are not passed to the base handling.
  return false;
}
