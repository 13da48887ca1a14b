#pragma once

#include "RotinaPesagem.h"

// For plants that switched stabilisation off (and weigh by hand): the weight of each
// frame is shown and the operator may confirm whatever is displayed.
class PesagemSemEstabilizacao : public RotinaPesagem {
 public:
  using RotinaPesagem::RotinaPesagem;
  void tratar(const QString& trecho) override;
};
