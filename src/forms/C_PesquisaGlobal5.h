#pragma once

#include <QDialog>

// The shared search dialog (busca), created once when the library loads.
class TF_PesquisaGlobal5 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
