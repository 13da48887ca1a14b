#pragma once

#include "RotinaPesagem.h"

// TOLEDO scales: a frame between the start and end characters carries a marker (the
// stability or the oscillation character) followed by a blank and a six-character
// weight. Three equal stable readings make the weight stable.
class PesagemToledo : public RotinaPesagem {
 public:
  using RotinaPesagem::RotinaPesagem;
  void tratar(const QString& trecho) override;
};
