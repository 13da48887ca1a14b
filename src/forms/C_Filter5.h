#pragma once

#include "C_Global_Form5.h"

class QToolButton;

// The OK/Cancela dialog of the "5" family (label reads, reversal quantity, customer
// labels): each button first takes the focus off the active control, so its exit
// handler runs, then ends the dialog with OK or Cancel.
class TFilter5 : public TF_Global_Form5 {
  Q_OBJECT

 public:
  explicit TFilter5(QWidget* parent = nullptr);

  QToolButton* SpeedButton2 = nullptr;  // OK
  QToolButton* SpeedButton1 = nullptr;  // Cancela

 public Q_SLOTS:
  virtual void SpeedButton2Click();
  virtual void SpeedButton1Click();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
  // Takes the focus off the active control, running its exit handler.
  void limparControleAtivo();
};
