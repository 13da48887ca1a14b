#pragma once

#include <QDialog>

// The shared search dialog (busca para relatórios), created once when the library loads.
class TF_PesquisaGlobal5Report : public QDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
