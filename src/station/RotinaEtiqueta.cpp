/*
 * Runs the label routine of a box read and owns its check objects. The constructor hands later
 * members references to earlier ones, so each dependency must stay declared before the member that
 * uses it. processaEtiqueta closes what the previous read left open, resets the read flags and
 * runs conferir. A Recusada goes to ProcessamentoLeitura::recusar, and an Abort ends the read as
 * refused with its transaction undone. Only a read left Registrada goes on to depoisDeAceita.
 */
#include "RotinaEtiqueta.h"

#include "CapacidadeVeiculo.h"
#include "ComposicaoLeitura.h"
#include "ConferenciaCaixa.h"
#include "ConferenciaEntrada.h"
#include "ConferenciaProduto.h"
#include "CriteriosPedido.h"
#include "DecisaoItem.h"
#include "DestinoMercado.h"
#include "EscolhaItem.h"
#include "EtiquetaClienteEstacao.h"
#include "GravacaoItemLote.h"
#include "InterpretacaoCodigo.h"
#include "LimitesPeso.h"
#include "ObrigacaoPallet.h"
#include "ProcessamentoLeitura.h"
#include "RegraPeps.h"
#include "SessaoEstacao.h"
#include "access/Paralisacao.h"
#include "base/Abort.h"
#include "base/Operador.h"

RotinaEtiqueta::RotinaEtiqueta(SessaoEstacao& sessao, InterpretacaoCodigo& interpretacao)
    : s_(sessao),
      interpretacao_(interpretacao),
      entrada_(std::make_unique<ConferenciaEntrada>(sessao)),
      escolha_(std::make_unique<EscolhaItem>(sessao)),
      caixa_(std::make_unique<ConferenciaCaixa>(sessao)),
      produto_(std::make_unique<ConferenciaProduto>(sessao, interpretacao)),
      peps_(std::make_unique<RegraPeps>(sessao)),
      pallet_(std::make_unique<ObrigacaoPallet>()),
      destino_(std::make_unique<DestinoMercado>(sessao)),
      criterios_(std::make_unique<CriteriosPedido>(sessao, *escolha_)),
      limites_(std::make_unique<LimitesPeso>(sessao)),
      capacidade_(std::make_unique<CapacidadeVeiculo>(sessao)),
      gravacao_(std::make_unique<GravacaoItemLote>(sessao, *caixa_, *produto_)),
      decisao_(std::make_unique<DecisaoItem>(sessao, *gravacao_, *capacidade_)),
      composicao_(std::make_unique<ComposicaoLeitura>(sessao, *limites_, *capacidade_, *decisao_, *gravacao_)),
      etiquetaCliente_(std::make_unique<EtiquetaClienteEstacao>(sessao)) {}

RotinaEtiqueta::~RotinaEtiqueta() = default;

void RotinaEtiqueta::contextoInicial(const Leitura& l) {
  Operador::ContextoLeitura c;
  c.codigo = l.CodBarra;
  Operador::atual().contextoEstacao(c);
}

void RotinaEtiqueta::processaEtiqueta(Leitura& l) {
  ProcessamentoLeitura& leituras = s_.leituras();
  // What a previous single read left open is done with.
  leituras.finalizaLeitura(true);
  EstadoEstacao& e = s_.estado();
  e.vErro = false;
  e.gravou = false;
  e.etiqueta_lida = true;
  contextoInicial(l);
  try {
    conferir(l);
  } catch (const Recusada& r) {
    leituras.recusar(l, r.recusa);
    return;
  } catch (const Abort&) {
    // An Abort shows no message here; it only marks the read refused and rolls back.
    l.resultado = Leitura::Resultado::Recusada;
    leituras.finalizaLeitura(false);
    return;
  }
  if (l.resultado == Leitura::Resultado::Registrada) depoisDeAceita(l);
}

void RotinaEtiqueta::conferir(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  // 1
  if (auto r = interpretacao_.numeroCaixa(l)) throw Recusada(*r);
  e.numeroCaixa = l.campos.numeroCaixa;
  // 2-4
  caixa_->antesDoEstorno(l);
  // 5: reversal has a routine of its own.
  if (e.Estorno) {
    l.pendencia = QStringLiteral("estorno de caixas");
    return;
  }
  // 6: loading resumed; the stoppage ends even if the box is refused below.
  paralisacao::encerrarParalisacao(s_.contexto().romaneio);
  caixa_->abrirLote(l);
  // 7-8
  caixa_->analiseLaboratorial(l);
  // 9
  interpretacao_.quantidade(l, e.ExpedicaoManual || e.ExpedicaoPesando);
  e.xquantidade = l.campos.quantidade;
  // 10-21
  caixa_->estoque(l);
  // 22-34
  produto_->produtoDaLeitura(l);
  produto_->etiqueta(l);
  produto_->peso(l);
  produto_->datas(l);
  // 35-36
  escolha_->localizar(l);
  peps_->verificar(l);
  pallet_->verificar(l);
  // Composition is on when GB_ComposicaoVisivel or vComposicaoCapote is set. It then sends the
  // read to composicao_ instead of ramoPedido, and an open composition query is first moved to the
  // read's product.
  const bool composto = s_.controles().GB_ComposicaoVisivel || e.vComposicaoCapote;
  if (composto && s_.dados().Q_Composicao.active()) {
    s_.dados().Q_Composicao.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
  }
  // The item's destination market, criteria, weight and truck.
  destino_->verificar(l, criterios_->itemPedidoCriterio(l).value(QStringLiteral("ID_DESTINO_ABATE")));
  if (composto) {
    composicao_->processar(l);
  } else {
    ramoPedido(l);
  }
}

void RotinaEtiqueta::ramoPedido(Leitura& l) {
  criterios_->produtoNoPedido(l);
  criterios_->verificar(l, criterios_->itemPedidoCriterio(l));
  const EstadoEstacao& e = s_.estado();
  // Gathers the weight check's inputs: pieces from xquantidade, weight from the code and gross
  // weight from vPesoBrutoLE. A lot's PERMITI_EXPEDIR_SOBRA of 1 allows a surplus.
  LimitesPeso::Leitura w;
  w.codigoProduto = l.codigoProduto();
  w.pesoBrutoProduto = l.produto.value(QStringLiteral("PESO_BRUTO")).toDouble();
  w.pecas = e.xquantidade;
  w.peso = l.campos.peso;
  w.pesoBruto = e.vPesoBrutoLE;
  w.permiteSobra = l.lote.value(QStringLiteral("PERMITI_EXPEDIR_SOBRA")).toInt() == 1;
  const bool foraDaFaixa = limites_->verificar(w);
  // The decision is told whether the weight fell outside the range.
  decisao_->decidir(l, foraDaFaixa);
}

void RotinaEtiqueta::depoisDeAceita(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  // 1
  const QString antes = l.gravacao.erroPosterior;
  // A new erroPosterior after the customer-label step is shown as an error; an unchanged one is
  // not shown again.
  etiquetaCliente_->depoisDaGravacao(l);
  if (l.gravacao.erroPosterior != antes) Operador::atual().informar({l.gravacao.erroPosterior, Operador::Tipo::Erro});
  const bool composto = s_.controles().GB_ComposicaoVisivel || e.vComposicaoCapote;
  // 2-3
  if (!composto) {
    // Outside composition, the order completion check runs, told whether the carcass field is
    // empty. In composition, only the component's product code is kept.
    s_.verificaPedidoCompleto(s_.dados().pedidoAtual(), e.campoCarcaca.isEmpty());
  } else {
    e.CodigoComposicao = l.componente.value(QStringLiteral("CODIGO_PRODUTO")).toString();
  }
  // 4: the item written closes once nothing remains of it.
  if (!e.LendoMultiplasEtiquetas && !e.multiplas_etiquetas && !e.vLendoPalletTendal) {
    s_.recarregaItens();
    const QVariant item = l.gravacao.item;
    if (s_.irParaItemPedido(item)) {
      // Closes the item when RESTANTE is 0 or below and EXPEDIDO is still 0. An item marked
      // shipped sends the item list back to its first row.
      if (s_.campoItem(QStringLiteral("RESTANTE")).toDouble() <= 0 && s_.campoItem(QStringLiteral("EXPEDIDO")).toInt() == 0) {
        gravacao_->encerraItem(item);
      }
      if (s_.campoItem(QStringLiteral("EXPEDIDO")).toInt() != 0) s_.dados().Q_Itens.first();
    } else if (s_.dados().Q_Itens.active()) {
      s_.dados().Q_Itens.first();
    }
  }
  // 5
  s_.atualizaTotalRomaneio();
}

// Only marks the read as pending; nothing is checked or written.
Leitura RotinaEtiqueta::registraProdutoSemEtiqueta(const ProdutoSemEtiqueta&) {
  Leitura l;
  l.pendencia = QStringLiteral("registro de produto sem etiqueta");
  return l;
}
