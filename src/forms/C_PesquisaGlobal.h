#pragma once

#include <QDialog>

// The shared search dialog (busca por código), created once when the library loads.
class TF_PesquisaGlobal : public QDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
