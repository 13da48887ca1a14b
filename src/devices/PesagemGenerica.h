#pragma once

#include "Balanca.h"
#include "RotinaPesagem.h"

// The generic routine: each frame cut by TBalanca is read with the station's layout and
// offered when it is stable, heavier than a box's minimum and the scale is armed.
class PesagemGenerica : public RotinaPesagem {
 public:
  PesagemGenerica(EstadoPesagem& e, const ContextoPesagem& c, const TParametrizacaoPeriferico& p, TBalanca& balanca)
      : RotinaPesagem(e, c, p), balanca_(balanca) {}

  void tratar(const QString& quadro) override;

 private:
  void estavel(double bruto);
  void instavel(double bruto);
  // An unloaded scale (or one below the product's limit) arms the next weighing.
  void rearmar(double bruto);

  TBalanca& balanca_;
};
