#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class CapacidadeVeiculo;
class DecisaoItem;
class GravacaoItemLote;
class LimitesPeso;
class SessaoEstacao;

// A read against a composed item (a manifest composition or a capote): the product read
// stands for one of the item's components, is weighed against that component's gross
// weight (the capote's own for a capote), and is accepted while the component has room;
// the item closes with the read that completes every component.
class ComposicaoLeitura {
 public:
  ComposicaoLeitura(SessaoEstacao& sessao, LimitesPeso& limites, CapacidadeVeiculo& capacidade, DecisaoItem& decisao,
                    GravacaoItemLote& gravacao);

  void processar(Leitura& l);
  // validaComposicao: refuses a component the item does not take; writes it when asked.
  void validaComposicao(Leitura& l, bool gravar);

  // What each component of the item has ordered and shipped (Q_LocalizaCompo).
  QList<QVariantMap> componentes(const QVariant& item);

 private:
  void resolverComponente(Leitura& l);
  bool encerraComALeitura(Leitura& l, const QList<QVariantMap>& componentes);

  SessaoEstacao& s_;
  LimitesPeso& limites_;
  CapacidadeVeiculo& capacidade_;
  DecisaoItem& decisao_;
  GravacaoItemLote& gravacao_;
  ConsultasEstacao consultas_;
};
