/*
 * Password check that stays open on refusal: OK closes only after verificar accepts, Enter moves
 * from the user to the password and then presses OK, and Escape cancels. Usuario_Liberado reads
 * the typed user's permission, chosen by encerra_item.
 */
#include "U_Verifica_Senha.h"

#include "VerificacaoCredenciais.h"
#include "forms/EnterComoTab.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TF_Verifica_Senha::TF_Verifica_Senha(QWidget* parent) : TF_Login(parent, false) {
  setObjectName(QStringLiteral("F_Verifica_Senha"));
}

bool TF_Verifica_Senha::Usuario_Liberado() const { return credenciais::usuarioLiberado(Usuario->text(), encerra_item); }

void TF_Verifica_Senha::B_OKClick() {
  if (verificar()) TF_Login::B_OKClick();
}

bool TF_Verifica_Senha::FormKeyPress(QKeyEvent* e) {
  if (enter::ehEnter(e) && focusWidget() == Usuario) {
    Senha->setFocus();
    return true;
  }
  if (enter::ehEnter(e) && focusWidget() == Senha) {
    B_OK->click();
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    B_Cancela->click();
    return true;
  }
  return TF_Login::FormKeyPress(e);
}
