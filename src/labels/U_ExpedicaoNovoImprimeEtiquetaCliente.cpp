/*
 * Shows the customer label dialog for one order. It holds the client code, trade name and order
 * number as read-only labels, a copy count from 1 to 999, and an optional box number field. The
 * static entry point builds the dialog and shows the number field only when the label asks for
 * one; on acceptance it hands the count and the number to the label object. The toolbar button
 * prepares graphics packages for the panel product and then opens the package selection dialog.
 */
#include "U_ExpedicaoNovoImprimeEtiquetaCliente.h"

#include "U_ImpressaoEtiquetaInternaGRF.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

TF_ExpedicaoNovoImprimeEtiquetaCliente::TF_ExpedicaoNovoImprimeEtiquetaCliente(EtiquetaCliente& etiqueta, const PedidoEtiquetaCliente& pedido,
                                                                               qint64 codigoProdutoPainel, QWidget* parent)
    : TFilter5(parent), etiqueta_(etiqueta), produtoPainel_(codigoProdutoPainel) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoImprimeEtiquetaCliente"));
  setWindowTitle(tr("Impressão Etiquetas Cliente"));
  B_CarregarGRF = Panel_ToolBar->adicionarBotao(QStringLiteral("B_CarregarGRF"), tr("&Carregar GRF"), QString(), QStyle::SP_DriveNetIcon);
  connect(B_CarregarGRF, &QToolButton::clicked, this, &TF_ExpedicaoNovoImprimeEtiquetaCliente::B_CarregarGRFClick);
  auto* form = new QFormLayout(Corpo);
  edtCodigoCliente = new QLabel(pedido.codigoCliente, Corpo);
  edtNomeFantasia = new QLabel(pedido.cliente, Corpo);
  // Formatted with no decimals, so the order number shows as a whole number.
  edtPedido = new QLabel(QString::number(pedido.sequencialPedido, 'f', 0), Corpo);
  form->addRow(tr("Código Cliente"), edtCodigoCliente);
  form->addRow(tr("Nome Fantasia"), edtNomeFantasia);
  form->addRow(tr("Pedido"), edtPedido);
  snQuantidadeEtiqueta = new QSpinBox(Corpo);
  snQuantidadeEtiqueta->setObjectName(QStringLiteral("snQuantidadeEtiqueta"));
  snQuantidadeEtiqueta->setRange(1, 999);
  snQuantidadeEtiqueta->setValue(1);
  form->addRow(tr("Qtde Etiqueta"), snQuantidadeEtiqueta);
  lbl_numEtiqueta = new QLabel(tr("Número Etiqueta"), Corpo);
  edtNumeroEtiqueta = new QLineEdit(Corpo);
  edtNumeroEtiqueta->setObjectName(QStringLiteral("edtNumeroEtiqueta"));
  form->addRow(lbl_numEtiqueta, edtNumeroEtiqueta);
  // Hidden by default; only btnEtiquetaClienteClick shows it, and only when pedeNumeroCaixa says
  // so.
  lbl_numEtiqueta->hide();
  edtNumeroEtiqueta->hide();
  resize(420, 240);
}

void TF_ExpedicaoNovoImprimeEtiquetaCliente::B_CarregarGRFClick() {
  // Runs before the package dialog opens; that dialog loads its lists from PacotesGrf each time it
  // is shown.
  etiqueta_.prepararPacotesGrf(produtoPainel_);
  TF_ImpressaoEtiquetaInternaGRF pacotes(this);
  pacotes.exec();
}

void TF_ExpedicaoNovoImprimeEtiquetaCliente::btnEtiquetaClienteClick(EtiquetaCliente& etiqueta, const PedidoEtiquetaCliente& pedido,
                                                                     const QString& codigoProduto, qint64 codigoProdutoPainel,
                                                                     QWidget* parent) {
  int copias = 1;
  QString numero;
  {
    // The dialog lives in this inner scope so that it is closed and destroyed before printing
    // starts. The values it gave are copied out of it first.
    TF_ExpedicaoNovoImprimeEtiquetaCliente dialogo(etiqueta, pedido, codigoProdutoPainel, parent);
    const bool pede = etiqueta.pedeNumeroCaixa();
    dialogo.lbl_numEtiqueta->setVisible(pede);
    dialogo.edtNumeroEtiqueta->setVisible(pede);
    // Cancelling or closing the dialog prints nothing.
    if (dialogo.exec() != QDialog::Accepted) return;
    copias = dialogo.snQuantidadeEtiqueta->value();
    numero = dialogo.edtNumeroEtiqueta->text();
  }
  // The number is empty when the field stayed hidden.
  etiqueta.confirmarDialogo(pedido, numero, copias, codigoProduto);
}
