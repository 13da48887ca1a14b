#pragma once

#include "station/LiberacaoCarga.h"
#include "forms/C_Single_Form5.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The reason for loading a truck above its capacity: who releases, when, the truck's
// figures, and the reason typed. "Confirmar" accepts a reason of 20 characters or more.
class TF_ExpedicaoNovoJustificativaLiberacaoCarga : public TF_Single_Form5 {
  Q_OBJECT

 public:
  TF_ExpedicaoNovoJustificativaLiberacaoCarga(const LiberacaoCarga::Justificativa& justificativa, QWidget* parent = nullptr);

  // The windows that ask for a release: the user check, then this dialog.
  static LiberacaoCarga::Pessoas pessoas(QWidget* parent);

  QString motivo() const;

  QToolButton* B_Confirmar = nullptr;
  QPlainTextEdit* mmMotivo = nullptr;
  QLineEdit* edtPlaca = nullptr;
  QLineEdit* edtTara = nullptr;
  QLineEdit* edtCapacidade = nullptr;
  QLineEdit* edtCarregado = nullptr;
  QLineEdit* edtRestante = nullptr;

 public Q_SLOTS:
  void B_ConfirmarClick();
};
