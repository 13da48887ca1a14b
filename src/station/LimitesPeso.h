#pragma once

#include "ConsultasEstacao.h"

class SessaoEstacao;

// The weight of a box against what its product should weigh: E, the product's gross
// weight times the pieces; M and the hard limit L above it, m below it, by the company's
// percentages. The order item's minimum, or the product's own limits on its net or
// gross weight, come first. Beyond L or under m the box is refused; beyond M the station
// asks what to do with it.
class LimitesPeso {
 public:
  explicit LimitesPeso(SessaoEstacao& sessao);

  struct Leitura {
    QString codigoProduto;
    double pesoBrutoProduto = 0;  // E per piece
    double pecas = 1;
    double peso = 0;              // the net weight read, W
    double pesoBruto = 0;         // the gross weight read (box or scale)
    bool permiteSobra = false;    // the box's lot may ship leftovers (below m)
    QString mensagemSemPesoBruto;  // the text over L when the product has no gross weight
  };

  // Refuses (Recusada) by the limits; true when the weight is above M.
  bool verificar(const Leitura& l);
  double maximo(const Leitura& l) const;
  double pesoBrutoProduto(const QString& codigoProduto);

 private:
  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
};
