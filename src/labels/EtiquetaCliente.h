#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "Etiqueta.h"

class FilaEtiquetas;

// The company's customer-label settings (TAVRO_VEN.PARAMETROS).
struct ParametrosEtiquetaCliente {
  QVariant layout;            // layout_etq_cliente_expedicao
  QString imprime;            // imprime_etq_cliente_expedicao: "N", "U" or "P"
  bool layoutCarneOsso = false;  // utiliza_layout_carne_osso_exp = 1
  QVariant layoutClienteCarneOsso;
  bool solicitaDataAbate = false;

  static ParametrosEtiquetaCliente carregar(qint64 empresa);
};

// What the customer label reads from the loading station.
struct ContextoEtiquetaCliente {
  QString porta;                   // porta_impressora of the manifest list
  FilaEtiquetas* fila = nullptr;   // the station's queue: the label waits for its box's commit
  QVariant layoutCliente;          // the current order's client's LAYOUT_ETQ_CLIENTE_EXPEDICAO
  bool etiquetaClienteUnica = false;  // a later box of a group that shares one label
  double pesoLiquidoEstabilizado = 0;
  // The station's production-date field.
  QDateTime dataEstacao;
  bool dataHabilitada = false;
  bool dataVisivel = true;
};

// The current order as the customer-label dialog reads it.
struct PedidoEtiquetaCliente {
  QString codigoCliente;
  QString cliente;  // the client's name
  double sequencialPedido = 0;
  QString numeroPedido;
};

// The customer label: the client's layout (else the company's; bone-in products the
// company's bone-in layout), either kind, bound with what the station knows of the box,
// to the label printer port; and the logic of the dialog that prints it on demand.
class EtiquetaCliente {
 public:
  EtiquetaCliente(const ContextoEtiquetaCliente& contexto, const ParametrosEtiquetaCliente& parametros)
      : c_(contexto), p_(parametros) {}

  // Prints the customer label (a ZPL template: one job per row of its query; a field
  // list: its lines). Inactive or missing layout: its error box and Abort; the engines'
  // and the port's errors are raised (ErroEtiqueta, ErroImpressora, db::Error).
  void ImprimirEtiquetaCliente(const QString& pCodigoCliente, const QString& pNomeFantasia, double pQuantidadePecas,
                               qint64 pIdLoteEntrada, double pTara, const QString& pNumeroCaixa, const QString& pCodigoProduto,
                               const QDateTime& pDataProducao, double pSequencialPedido, const QString& pQuantidadeEtiqueta);

  // The customer label without sending it: nothing for a later box of a group that
  // shares one label; the same refusals and errors. `resolucao` is a template's (empty:
  // the station's); `layout` replaces the client's or the company's.
  std::optional<Etiqueta> comporEtiquetaCliente(const QString& pCodigoCliente, const QString& pNomeFantasia, double pQuantidadePecas,
                                                qint64 pIdLoteEntrada, double pTara, const QString& pNumeroCaixa,
                                                const QString& pCodigoProduto, const QDateTime& pDataProducao,
                                                double pSequencialPedido, const QString& pQuantidadeEtiqueta,
                                                const QString& resolucao = {}, std::optional<qint64> layout = std::nullopt);

  // The dialog's layout: the client's, else the company's (no bone-in rule there).
  QVariant layoutDoDialogo() const;
  // The dialog asks for a box number when its layout's query has NUMERO_CAIXA.
  bool pedeNumeroCaixa() const;
  // The dialog's OK: checks the box typed (when asked) against the order and prints the
  // copies; any error comes back with "Erro na impressão da Etiqueta Cliente." on a new
  // line (ErroEtiqueta). `numeroCaixa` is emptied when the box was not shipped in the order.
  void confirmarDialogo(const PedidoEtiquetaCliente& pedido, QString& numeroCaixa, int copias, const QString& codigoProduto);

  // The graphics packages of the layouts involved: key 99 of TAVRO.CLAUSULA_IN gets the
  // product's layout, the client's and the company's (a missing one counts as 0).
  void prepararPacotesGrf(qint64 codigoProdutoPainel) const;

 private:
  qint64 layoutDaEtiqueta(const QString& codigoProduto) const;
  QString textoLista(qint64 layout, const QString& sql, const QVariantMap& valores, qint64 idLoteEntrada) const;

  const ContextoEtiquetaCliente& c_;
  ParametrosEtiquetaCliente p_;
};
