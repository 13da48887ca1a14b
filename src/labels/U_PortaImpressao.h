#pragma once

#include "forms/C_Global_Form.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// The port the graphics tool sends its packages to, kept in PORT.INI.
class TF_PortaImpressao : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_PortaImpressao(QWidget* parent = nullptr);

  QToolButton* b_OK = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;

 public Q_SLOTS:
  void b_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};
