#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class InterpretacaoCodigo;
class SessaoEstacao;

// What the read product's settings decide about the box: the label checks of products
// that use labels (cancelled, return warehouse, blocked, shelf order, found by EAN,
// reversed, unknown to stock), the read's weight and dates, and the validity lock.
class ConferenciaProduto {
 public:
  ConferenciaProduto(SessaoEstacao& sessao, InterpretacaoCodigo& interpretacao);

  // Q_DetalhesProduto into l.produto; the weight confirmation of carcass boxes follows it.
  void abrirDetalhes(Leitura& l, const QString& codigoProduto);
  // The product read: the box's in stock, else the item's the operator is on.
  void produtoDaLeitura(Leitura& l);
  void etiqueta(Leitura& l);
  void peso(Leitura& l);
  void datas(Leitura& l);

  // The weight a carcass box ships with (the scale's), on its stock record.
  void setarPesoExpedidoLoteEntrada(const QVariant& idLoteEntrada, double peso);
  // A carcass side yields its "P.A." piece or its rear quarter, not both: nothing when
  // the piece may be produced, the refusal otherwise.
  std::optional<Recusa> validaQuartoTraseiro(int tipoPeca, int banda, const QString& codigoProduto, const QVariant& registroAbate);

 private:
  void prateleira(Leitura& l);
  bool leituraComPesoProprio() const;

  SessaoEstacao& s_;
  InterpretacaoCodigo& interpretacao_;
  ConsultasEstacao consultas_;
};
