#pragma once

#include "forms/C_Single_Form.h"

class QComboBox;
class QGroupBox;

// The loading station's printer port: every change of the combo is the manifest list's
// label port at once; closing stores it in PORT.INI for the next opening.
class TF_ExpedicaoNovoDetalheImpressora : public TF_Single_Form {
  Q_OBJECT

 public:
  // `portaImpressora` is the manifest list's porta_impressora.
  explicit TF_ExpedicaoNovoDetalheImpressora(QString& portaImpressora, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;

 public Q_SLOTS:
  void ComboBox1Change(const QString& texto);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QString& porta_;
};
