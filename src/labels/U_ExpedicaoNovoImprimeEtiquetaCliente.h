#pragma once

#include "EtiquetaCliente.h"
#include "forms/C_Filter5.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// The customer label on demand: the current order's client and the number of copies,
// and a box number when the layout's query asks for one.
class TF_ExpedicaoNovoImprimeEtiquetaCliente : public TFilter5 {
  Q_OBJECT

 public:
  TF_ExpedicaoNovoImprimeEtiquetaCliente(EtiquetaCliente& etiqueta, const PedidoEtiquetaCliente& pedido, qint64 codigoProdutoPainel,
                                         QWidget* parent = nullptr);

  // The station's button and menu item "Etiqueta Cliente": the dialog, then the labels
  // when it is confirmed. Errors are raised with the dialog's last line (ErroEtiqueta);
  // a refused layout has shown its box (Abort).
  static void btnEtiquetaClienteClick(EtiquetaCliente& etiqueta, const PedidoEtiquetaCliente& pedido, const QString& codigoProduto,
                                      qint64 codigoProdutoPainel, QWidget* parent = nullptr);

  QLabel* edtCodigoCliente = nullptr;
  QLabel* edtNomeFantasia = nullptr;
  QLabel* edtPedido = nullptr;
  QSpinBox* snQuantidadeEtiqueta = nullptr;
  QLabel* lbl_numEtiqueta = nullptr;
  QLineEdit* edtNumeroEtiqueta = nullptr;
  QToolButton* B_CarregarGRF = nullptr;

 public Q_SLOTS:
  void B_CarregarGRFClick();

 private:
  EtiquetaCliente& etiqueta_;
  qint64 produtoPainel_;
};
