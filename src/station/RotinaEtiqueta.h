#pragma once

#include "Leitura.h"

#include <memory>

class CapacidadeVeiculo;
class ComposicaoLeitura;
class ConferenciaCaixa;
class ConferenciaEntrada;
class ConferenciaProduto;
class CriteriosPedido;
class DecisaoItem;
class DestinoMercado;
class EscolhaItem;
class EtiquetaClienteEstacao;
class GravacaoItemLote;
class InterpretacaoCodigo;
class LimitesPeso;
class ObrigacaoPallet;
class RegraPeps;
class SessaoEstacao;

// processaEtiqueta: the label routine of a box read, from its box number to the shipped
// box. The box is checked against stock, the product, FIFO and pallets, the item's
// destination market and criteria, its weight and the truck, in the plant's order; the
// first check that refuses ends the read with nothing written (what the routine did
// before, ending a stoppage say, stays). A box that passes is recorded against its item
// as the decision says, and the station follows: the order completed, the item closed,
// the totals, the customer's label.
class RotinaEtiqueta {
 public:
  RotinaEtiqueta(SessaoEstacao& sessao, InterpretacaoCodigo& interpretacao);
  ~RotinaEtiqueta();

  void processaEtiqueta(Leitura& l);

  // registraProdutoSemEtiqueta: a weighed box of a product that moves without labels,
  // given its new stock record's box number (the weighing confirmation calls it).
  struct ProdutoSemEtiqueta {
    QString codigoProduto;
    QString numeroCaixa;
    QDate dataProducao;
    QVariant almoxarifado;
    double pecas = 1;
    double pesoLiquido = 0;
    QVariant pedido;
  };
  Leitura registraProdutoSemEtiqueta(const ProdutoSemEtiqueta& p);

  ConferenciaEntrada& entrada() { return *entrada_; }
  EscolhaItem& escolha() { return *escolha_; }
  ConferenciaProduto& produto() { return *produto_; }
  GravacaoItemLote& gravacao() { return *gravacao_; }

 private:
  void conferir(Leitura& l);
  void ramoPedido(Leitura& l);
  void depoisDeAceita(Leitura& l);
  void contextoInicial(const Leitura& l);

  SessaoEstacao& s_;
  InterpretacaoCodigo& interpretacao_;
  std::unique_ptr<ConferenciaEntrada> entrada_;
  std::unique_ptr<EscolhaItem> escolha_;
  std::unique_ptr<ConferenciaCaixa> caixa_;
  std::unique_ptr<ConferenciaProduto> produto_;
  std::unique_ptr<RegraPeps> peps_;
  std::unique_ptr<ObrigacaoPallet> pallet_;
  std::unique_ptr<DestinoMercado> destino_;
  std::unique_ptr<CriteriosPedido> criterios_;
  std::unique_ptr<LimitesPeso> limites_;
  std::unique_ptr<CapacidadeVeiculo> capacidade_;
  std::unique_ptr<GravacaoItemLote> gravacao_;
  std::unique_ptr<DecisaoItem> decisao_;
  std::unique_ptr<ComposicaoLeitura> composicao_;
  std::unique_ptr<EtiquetaClienteEstacao> etiquetaCliente_;
};
