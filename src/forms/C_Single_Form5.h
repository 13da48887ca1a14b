#pragma once

#include "C_Global_Form5.h"

class QMenu;
class QToolButton;

// A window of the "5" family: as the classic one, but Enter inside a multi-line memo
// stays there and breaks the line.
class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT

 public:
  explicit TF_Single_Form5(QWidget* parent = nullptr);

  QToolButton* B_Sair = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QAction* Sair1 = nullptr;

 public Q_SLOTS:
  virtual void B_SairClick();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
};
