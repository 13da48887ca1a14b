#pragma once

#include "LinhaSimulada.h"

#include <QTimer>

// A scale of a given model streaming its display on a simulated line: a box put on it
// (setPeso) shows `instaveis` moving readings, then the weight, stable, for as long as
// it stays. Technicians try a station with it; tests drive the station with it.
class SimuladorBalanca : public QObject {
  Q_OBJECT

 public:
  explicit SimuladorBalanca(const QString& modelo, QObject* parent = nullptr);

  LinhaSimulada& linha() { return linha_; }
  const QString& modelo() const { return modelo_; }
  void setIntervalo(int ms) { temporizador_.setInterval(ms); }
  void setPeso(double peso, int instaveis = 0);
  double peso() const { return peso_; }

  void iniciar() { temporizador_.start(); }
  void parar() { temporizador_.stop(); }
  // The next frame the scale sends (and counts it as sent).
  QByteArray proximoQuadro();

 private:
  void enviar();

  LinhaSimulada linha_;
  QTimer temporizador_;
  QString modelo_;
  double peso_ = 0;
  int instaveis_ = 0;
};
