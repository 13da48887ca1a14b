#pragma once

#include "U_Login.h"

// The shipping password, asked before a manifest opens for loading (when the plant
// demands it) and before orders of unchecked customers are released. The dialog closes
// on OK whatever the answer: the caller reads Conectou.
class TF_ExpedicaoLogin : public TF_Login {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoLogin(QWidget* parent = nullptr);

 public Q_SLOTS:
  void B_OKClick() override;

 protected:
  void FormShow() override;
  bool FormKeyPress(QKeyEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool verificando_ = false;
};
