#pragma once

#include <QDialog>

// The shipping module's front door: the list of load manifests.
class TF_ExpedicaoNovo : public QDialog {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoNovo(QWidget* parent = nullptr);
  ~TF_ExpedicaoNovo() override;
};

// Valid while the manifest list exists; the loading station reads it.
extern TF_ExpedicaoNovo* F_ExpedicaoNovo;
