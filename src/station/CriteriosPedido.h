#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class EscolhaItem;
class SessaoEstacao;

// What the order item asks of a box, in the order the station applies it: its product
// or a substitute the operator accepts, the sales order and export contract the box was
// produced for, a production order item (obsolete), the item's minimum weight and
// earliest production date, its shipping criteria, today's and future production.
class CriteriosPedido {
 public:
  CriteriosPedido(SessaoEstacao& sessao, EscolhaItem& escolha);

  // Q_ItemPedidoCriterio of the item chosen for the read.
  QVariantMap itemPedidoCriterio(const Leitura& l);
  // The product is not in the order: the operator may ship it as the item's substitute.
  void produtoNoPedido(Leitura& l);
  void verificar(Leitura& l, const QVariantMap& criterio);

 private:
  void ordemVenda(Leitura& l, const QVariantMap& criterio);
  // True when a criterion row holds the box (and so the day rules do not apply).
  bool criterioExpedicao(Leitura& l, const QVariantMap& criterio);

  SessaoEstacao& s_;
  EscolhaItem& escolha_;
  ConsultasEstacao consultas_;
};
