#pragma once

#include "C_PesquisaLinha.h"

// The shared search dialog most screens use to pick a code: it wraps the caller's
// statement, shows all its rows, narrows them by the search line and returns one column
// of the chosen row.
class TF_PesquisaGlobal2 : public TF_PesquisaLinha {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

  // The value of column ResultField (1-based) of the chosen row; null when cancelled.
  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

 protected:
  void lerResultado() override;
  void limparResultado() override { resultado_ = QVariant(); }
  void showEvent(QShowEvent* e) override;

 private:
  int resultField_ = 1;
  QVariant resultado_;
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
