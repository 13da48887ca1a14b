#pragma once

#include "LinhaSimulada.h"

// A serial scanner on a simulated line: each code is sent as a line ended by CR LF, and
// the BEL characters the station sends back are counted (a real scanner would beep).
class SimuladorLeitor : public QObject {
  Q_OBJECT

 public:
  explicit SimuladorLeitor(QObject* parent = nullptr);

  LinhaSimulada& linha() { return linha_; }
  void enviarCodigo(const QString& codigo);
  int bels() const { return bels_; }

 Q_SIGNALS:
  void belRecebido(int total);

 private:
  LinhaSimulada linha_;
  int bels_ = 0;
};
