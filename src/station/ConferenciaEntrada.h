#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

#include <optional>

class SessaoEstacao;

// What every entry (code field, serial scanner, manual code, warehouse file) checks of a
// cut code before its routine: the pallet option against the code's kind, the stock
// package's word on whether the box may leave, hook-rack codes outside the traceability
// weighing, boxes received as a composed product from another party.
class ConferenciaEntrada {
 public:
  explicit ConferenciaEntrada(SessaoEstacao& sessao);

  // "Leitura de Pallets" and pallet codes go together.
  std::optional<Recusa> opcaoPallet(Leitura& l);
  // verificaBloqueioProducao; also reads the box for the item choice.
  std::optional<Recusa> verificaBloqueioProducao(Leitura& l);
  std::optional<Recusa> gancheira(Leitura& l);
  std::optional<Recusa> recepcaoComposta(Leitura& l);

 private:
  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
};
