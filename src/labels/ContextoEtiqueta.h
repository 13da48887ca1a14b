#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class FilaEtiquetas;

// What the station's label builders read from the loading station: set by the station
// before it asks for a label (the windows and the headless station alike).
struct ContextoEtiqueta {
  qint64 empresa = 0;                // the company chosen in the manifest list
  QString porta;                     // porta_impressora of the manifest list
  FilaEtiquetas* fila = nullptr;     // where finished labels go (their boxes' transaction)
  QString cliente;                   // the current order's CODIGO_CLIENTE
  QVariant sequencialPedido;         // the current order's, bound when a query asks for it
  QVariant ordemCarregamento;
  QDateTime dataEstacao;             // the station's date field
  double numeroLote = 0;             // the weighing panel's lot field
  QString sqlCarneComOsso;           // the box label's query: SQL_CARNE_COM_OSSO when set
  QString linhaDescricao;            // the production line (Q_LinhaProducao)
  QString codigoFabrica;
  int versaoControleEstoque = 1;
  // Turns the scale switch off in scale-file mode, so no new weight is taken while the
  // operator reads a message; nothing in other modes.
  std::function<void()> desligarBalanca;

  void balancaDesligada() const {
    if (desligarBalanca) desligarBalanca();
  }
};
