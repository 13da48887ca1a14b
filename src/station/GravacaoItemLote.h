#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class ConferenciaCaixa;
class ConferenciaProduto;
class SessaoEstacao;

// What the decision on a box asks the write to do: accept the box (its rows), close the
// item, and the item log rows that belong to this write.
struct PedidoGravacao {
  bool aceita = false;
  bool encerra = false;
  QString aprovador;              // released the closed item: "(LIBERACAO)", by him
  bool pesoForaDaFaixa = false;   // accepted out of its weight range
  bool encerramento = false;      // the item closes without the box
};

// gravaItemLote: a box becomes shipped-box rows of the order item (one, or one per part
// of a capote), the item's totals are recomputed and the item closed when asked, its log
// written, all in one transaction: a single read's own, or the group read's that is open
// (left to it). Inside it the box is checked again (another station may have shipped it
// since) and the order too. Once committed, the shelf and the pallet follow; their
// failures leave the box shipped and are told.
class GravacaoItemLote {
 public:
  GravacaoItemLote(SessaoEstacao& sessao, ConferenciaCaixa& caixa, ConferenciaProduto& produto);

  void gravaItemLote(Leitura& l, const PedidoGravacao& pedido);
  // The item log, written by the database user unless a supervisor's name is given.
  void adicionaLog(const QString& descricao, const QVariant& item, const QString& usuario = {}, bool liberacao = false);
  void encerraItem(const QVariant& item);

  // The order still ships: no restricted client, not `situacaoFinal` ('C' cancelled at
  // the write, 'F' invoiced at a release), not released for invoicing (unless the box
  // comes from a warehouse file).
  void verificaPedido(QChar situacaoFinal);

  static double arredondaPar(double valor);

 private:
  struct Linha {
    QString idLote;
    QString numeroCaixa;
    QString codigoProduto;
    double peso = 0;
    QVariant idLoteEntrada;  // a part's own label, weighed into its stock record
  };
  QList<Linha> linhas(Leitura& l);
  QList<Linha> partesDoCapote(Leitura& l, const QVariant& produto);
  QList<Linha> etiquetasColetadas();
  void gravarLinhas(Leitura& l, const PedidoGravacao& p);
  void logs(Leitura& l, const PedidoGravacao& p);
  void depoisDaGravacao(Leitura& l, const PedidoGravacao& p);

  SessaoEstacao& s_;
  ConferenciaCaixa& caixa_;
  ConferenciaProduto& produto_;
  ConsultasEstacao consultas_;
};
