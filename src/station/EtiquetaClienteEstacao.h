#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

#include <QDateTime>

class SessaoEstacao;

// The customer's label of a box just shipped, in the customer's layout: what it names.
struct ArgumentosEtiquetaCliente {
  QString pCodigoCliente;
  QString pNomeFantasia;
  double pQuantidadePecas = 0;
  qint64 pIdLoteEntrada = 0;
  double pTara = 0;
  QString pNumeroCaixa;
  QString pCodigoProduto;
  QDateTime pDataProducao;
  double pSequencialPedido = 0;
  QString pQuantidadeEtiqueta;
};

// After a box is shipped the station may print the customer's label: "Imprime Etq.
// Cliente" follows the product where the company or the client has a layout, and one
// label is printed for the box when the box is ticked and shown.
class EtiquetaClienteEstacao {
 public:
  explicit EtiquetaClienteEstacao(SessaoEstacao& sessao);

  // The box's label, when the station prints one; a printing failure comes back as its
  // text (the box stays shipped).
  void depoisDaGravacao(Leitura& l);
  ArgumentosEtiquetaCliente argumentos(const Leitura& l);

  // ImprimirEtiquetaCliente; whether a label went to the printer.
  bool ImprimirEtiquetaCliente(const ArgumentosEtiquetaCliente& a);

 private:
  QString produtoDaEtiqueta(const Leitura& l);

  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
};
