#pragma once

#include "C_Global_Form.h"

class QToolButton;

// The small OK/Cancela dialog of the classic family (plates, manual shipping, the
// credential dialogs): both buttons close it; descendants keep their own result and set
// it before closing. Enter moves to the next control, but breaks the line in a memo.
class TFilter : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TFilter(QWidget* parent = nullptr);

  QToolButton* B_OK = nullptr;
  QToolButton* B_Cancela = nullptr;

 public Q_SLOTS:
  virtual void B_OKClick();
  virtual void B_CancelaClick();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
};
