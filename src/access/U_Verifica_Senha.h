#pragma once

#include "U_Login.h"

// A user proves who he is before one of his permissions is read (load release beyond
// capacity, releasing a complete item, closing an item, reversal mode). A wrong password
// keeps the dialog open for another try.
class TF_Verifica_Senha : public TF_Login {
  Q_OBJECT

 public:
  explicit TF_Verifica_Senha(QWidget* parent = nullptr);

  // Set by the caller when the check is about closing an item.
  bool encerra_item = false;

  // The typed user's permission: closing items (encerra_item) or releasing shipping.
  bool Usuario_Liberado() const;

 public Q_SLOTS:
  void B_OKClick() override;

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
};
