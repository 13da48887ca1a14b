#pragma once

#include "U_Login.h"

// A supervisor approves closing a load or undoing it: the session's user comes
// pre-filled, and another supervisor may type his own name and password; the caller
// takes the approving user from the Usuario text. Enter anywhere presses OK.
class TF_Login_Aprovacao : public TF_Login {
  Q_OBJECT

 public:
  explicit TF_Login_Aprovacao(QWidget* parent = nullptr);

 public Q_SLOTS:
  void B_OKClick() override;

 protected:
  void FormShow() override;
  bool FormKeyPress(QKeyEvent* e) override;
};
