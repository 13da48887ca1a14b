#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class SessaoEstacao;

// Which order item a box goes to. At entry the items grid follows the box's product
// (the item the operator is on keeps it when it takes the product as a component or a
// substitute); inside the label routine Q_Localiza finds the row that receives it: the
// composed item the operator is on, else the order's item of the product or of one it
// substitutes that still has something to invoice, else any item of the product.
class EscolhaItem {
 public:
  explicit EscolhaItem(SessaoEstacao& sessao);

  // SetaItemPedido. A box in stock of a product the order does not hold is refused; a
  // shipped or unknown box leaves the grid where it is.
  std::optional<Recusa> SetaItemPedido(Leitura& l);
  // The row of Q_Localiza that receives the box, into l.item (empty when none).
  void localizar(Leitura& l);
  // The item the operator is on receives the box (a substitute he chose for it).
  void itemDoGrid(Leitura& l);

  db::Query Q_Localiza;

  // The item's quantities under the operator's messages ("0.00" for unit items, ",0.000"
  // for weight items).
  static void contextoDoItem(const Leitura& l);

 private:
  void abrirLocaliza(const QString& sentenca, const QVariantMap& parametros);
  bool itemAtualAceita(const QVariantMap& caixa);

  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
  QStringList SQL_Localiza;
};
