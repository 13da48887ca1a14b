#pragma once

#include "Leitura.h"

class CapacidadeVeiculo;
class GravacaoItemLote;
class SessaoEstacao;
struct PedidoGravacao;

// How a box that passed every check is recorded against its order item: within the
// item's tolerance it is accepted (and closes the item when it completes it), near the
// minimum or beyond the maximum the operator chooses, out of its weight range he chooses
// too, and a closed item takes more only once a supervisor releases it.
class DecisaoItem {
 public:
  DecisaoItem(SessaoEstacao& sessao, GravacaoItemLote& gravacao, CapacidadeVeiculo& capacidade);

  // The order branch's decision, with the weight limits' verdict; writes or ends the read.
  void decidir(Leitura& l, bool foraDaFaixa);
  // A closed item takes the box once released: the supervisor who did (empty for a
  // warehouse file, which needs none). Ends the read otherwise.
  QString liberaItemEncerrado();
  // The out-of-range question (the "refuse and close" option only where the company
  // shows it): nothing when the box is left out, else what to write.
  std::optional<PedidoGravacao> perguntaForaDaFaixa(bool encerradoComAceite);
  void gravar(Leitura& l, const PedidoGravacao& p);

 private:
  void regraQuantidade(Leitura& l);
  void limiteMaximo(Leitura& l, bool peso);

  SessaoEstacao& s_;
  GravacaoItemLote& gravacao_;
  CapacidadeVeiculo& capacidade_;
};
