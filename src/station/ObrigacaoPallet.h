#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

// Lines that oblige pallets ship only palletised boxes: the box's last pallet movement
// must have put it on a pallet that still stands.
class ObrigacaoPallet {
 public:
  ObrigacaoPallet();
  void verificar(Leitura& l);

 private:
  ConsultasEstacao consultas_;
};
