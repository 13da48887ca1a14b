#pragma once

#include "C_Global_Form.h"

class QMenu;
class QToolButton;

// A window of the classic family: "Sair" on the strip, Esc through the popup menu, and
// Enter moving to the next control (in a grid, to the next column, the last wrapping to
// the first). Screens append their own popup items after a separator.
class TF_Single_Form : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_Single_Form(QWidget* parent = nullptr);

  QToolButton* B_Sair = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QAction* Sair1 = nullptr;

 public Q_SLOTS:
  virtual void B_SairClick();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
};
