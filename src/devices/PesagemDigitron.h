#pragma once

#include "RotinaPesagem.h"

// DIGITRON scales: the frame runs from the start character to the end character; the
// stability character and the weight (digits only) sit at fixed positions. Three equal
// stable readings make the weight stable.
class PesagemDigitron : public RotinaPesagem {
 public:
  using RotinaPesagem::RotinaPesagem;
  void tratar(const QString& trecho) override;

 private:
  bool lerPeso(const QString& quadro, double* peso) const;
};
