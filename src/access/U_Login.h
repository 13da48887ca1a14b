#pragma once

#include "forms/C_Filter.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace db {
class Database;
}

// What the three credential dialogs share: the user name (upper case) and the password
// (shown as "*", letters in lower case), pre-filled with the session's user, and the
// check: a session of the dialog's own opened with what was typed (Database_Login).
// Conectou tells the caller whether it was accepted; the Usuario text who it was.
class TF_Login : public TFilter {
  Q_OBJECT

 public:
  ~TF_Login() override;

  bool Conectou = false;
  QLabel* Image1 = nullptr;
  QLabel* Label3 = nullptr;  // the heading
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Usuario = nullptr;
  QLineEdit* Senha = nullptr;
  std::unique_ptr<db::Database> Database_Login;

 protected:
  // `acelerador`: the shipping login labels its fields "&Usuário" and "&Senha".
  TF_Login(QWidget* parent, bool acelerador);

  // Runs the check; on refusal tells the operator and puts the focus in the password.
  bool verificar();
  virtual void FormShow();
  void showEvent(QShowEvent* e) override;
};
