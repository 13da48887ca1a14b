#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class SessaoEstacao;

// The station's running totals under the grids: the current order (ordered and shipped,
// in units and net weight), the manifest (units, net and gross) and, when the plant
// checks the truck's capacity, the truck ("Placa " and its plate: capacity, loaded,
// remaining, tare).
class PainelTotaisEstacao : public QWidget {
  Q_OBJECT

 public:
  explicit PainelTotaisEstacao(QWidget* parent = nullptr);

  QGroupBox* gbPedido = nullptr;
  QGroupBox* gbRomaneio = nullptr;
  QGroupBox* gbVeiculo = nullptr;
  QLabel* lblPedidoUnidades = nullptr;
  QLabel* lblPedidoPeso = nullptr;
  QLabel* lblExpedidoUnidades = nullptr;
  QLabel* lblExpedidoPeso = nullptr;
  QLabel* lblRomaneioQuantidade = nullptr;
  QLabel* lblRomaneioLiquido = nullptr;
  QLabel* lblRomaneioBruto = nullptr;
  QLabel* lblCapacidade = nullptr;
  QLabel* lblCarregadoTitulo = nullptr;
  QLabel* lblCarregado = nullptr;
  QLabel* lblRestante = nullptr;
  QLabel* lblTara = nullptr;

  // The groups' sizes and captions as the session decided, and the figures it holds.
  void atualizar(SessaoEstacao& sessao);
};
