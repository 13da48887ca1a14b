#pragma once

#include <QDialog>

// The shared search dialog (busca com SQL livre), created once when the library loads.
class TF_PesquisaGlobal2 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
