#pragma once

#include "forms/C_DetailGrid2.h"

class EditCampo;
class QLabel;

// One stoppage reason: a new one takes its code from the reasons' sequence when shown.
class TF_MotivoParalisacaoDetalhe : public TF_DetailGrid2 {
  Q_OBJECT

 public:
  explicit TF_MotivoParalisacaoDetalhe(QWidget* parent = nullptr);

  QLabel* DBText1 = nullptr;  // the code, read only
  EditCampo* DBEdit1 = nullptr;
  EditCampo* DBEdit2 = nullptr;

 protected:
  void FormShow() override;
  void done(int resultado) override;
};
