#pragma once

#include "db/Query.h"

#include <QVariant>

// The station's grids and totals over its manifest: the orders, the current order's
// items, a composed item's components, the manifest's totals and the truck's load.
class DadosEstacao {
 public:
  explicit DadosEstacao(qint64 romaneio, qint64 empresa);

  db::Query Q_Pedidos;
  db::Query Q_Itens;
  db::Query Q_Composicao;
  db::Query Q_Totalizacao_Romaneio;
  db::Query Q_DadosVeiculo;

  // The orders in loading order, or in its reverse; the direction is one of two fixed
  // texts, never a value read from the plant.
  void definirOrdemPedidos(bool decrescente);
  void abrirPedidos();
  // Reopens the orders and returns to the given one (the first when it is gone).
  void reabrirPedidos(const QVariant& pedido);
  QVariant pedidoAtual();

  // `local`: the product line's loading place, or null for every item.
  void abrirItens(const QVariant& local);
  void fecharItens() { Q_Itens.close(); }
  void abrirComposicao(bool capote);
  void abrirTotais(bool imprimePesoBruto);
  void abrirVeiculo();

  // Whether a company of the group has this tax number (digits only compared).
  static bool cnpjDeEmpresa(const QString& cgc);
  // The classification of the current item's product ('CCO': bone-in carcass cuts).
  QString classificacaoProdutoAtual();

 private:
  qint64 romaneio_;
  qint64 empresa_;
  QStringList pedidosDesenho_;
};
