#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class SessaoEstacao;

// The checks on the box as stock holds it, in the label routine's order. Each refuses by
// throwing Recusada; the routine shows it and ends the read.
class ConferenciaCaixa {
 public:
  explicit ConferenciaCaixa(SessaoEstacao& sessao);

  // Before reversal branches off: a return order's reception, a firm order, a box of a
  // hook rack.
  void antesDoEstorno(Leitura& l);
  // Q_LoteEntrada: the box's stock record into l.lote (empty when not in stock).
  void abrirLote(Leitura& l);
  // verificaAnaliseLaboratorial.
  void analiseLaboratorial(Leitura& l);
  // From the box already shipped to the production leftover.
  void estoque(Leitura& l);

  // The box left already, in another order (Q_NumeroCaixa) or in this one: the refusal,
  // silent within ten seconds of that shipment. Also the write's recheck.
  std::optional<Recusa> jaExpedida(const QString& caixa);

 private:
  void almoxarifado(Leitura& l);
  void devolucao(Leitura& l);

  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
};
