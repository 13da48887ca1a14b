#pragma once

#include "RotinaPesagem.h"

// Weights read from a file that another program rewrites with the scale's reading (old
// installations). Each reading is the first line of the file: six characters from the
// fourth, in tenths of a kilogram. Two readings two apart that agree make it stable.
class PesagemArquivo : public RotinaPesagem {
 public:
  using RotinaPesagem::RotinaPesagem;

  // One reading, the file's first line. False when the line holds no weight.
  void tratar(const QString& primeiraLinha) override;
  // The reading of a line, or false.
  static bool lerPeso(const QString& linha, double* peso);
  // Readings agree when equal at the file's resolution (a tenth of a kilogram).
  static bool concordam(double a, double b);
};
