#pragma once

#include "RotinaPesagem.h"

// LIDER scales: of what arrives, the last complete frame counts; its weight is written
// in kilograms with the decimal comma. Two equal stable readings make the weight stable.
class PesagemLider : public RotinaPesagem {
 public:
  using RotinaPesagem::RotinaPesagem;
  void tratar(const QString& trecho) override;

  // The last complete frame of s, from a start to the following end, both included.
  static QString RetornaValor(const QString& cIni, const QString& cFim, QString s);
};
