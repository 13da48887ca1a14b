#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class SessaoEstacao;

// First in, first out at the station: a box younger than the oldest one that could ship
// instead is refused past the line's blocking days and pointed out past its alert days,
// by validity or by production date as the product's line says. Boxes a FIFO campaign
// holds back for its orders do not ship to other orders. The warehouse of another party,
// a release for the order and product, an exempt client and weighing lift parts of it.
class RegraPeps {
 public:
  explicit RegraPeps(SessaoEstacao& sessao);

  void verificar(Leitura& l);
  // validaCampanhaFifo.
  void validaCampanhaFifo(Leitura& l);

 private:
  std::optional<QDate> maisAntiga(Leitura& l, bool porValidade, int campanha);
  double dias(const char* coluna, const QVariantMap& produto);

  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
  ConsultasEstacao criterios_;
};
