/*
 * Timer-driven scale: each interval (100 ms unless changed), enviar writes to the simulated line
 * the next frame that PerfilBalanca builds for the upper-cased model.
 */
#include "SimuladorBalanca.h"

#include "PerfilBalanca.h"

SimuladorBalanca::SimuladorBalanca(const QString& modelo, QObject* parent)
    : QObject(parent), modelo_(modelo.toUpper()) {
  temporizador_.setInterval(100);
  connect(&temporizador_, &QTimer::timeout, this, &SimuladorBalanca::enviar);
}

void SimuladorBalanca::setPeso(double peso, int instaveis) {
  peso_ = peso;
  instaveis_ = instaveis;
}

QByteArray SimuladorBalanca::proximoQuadro() {
  if (instaveis_ > 0) {
    // A box settling: readings above the weight, each one a little closer to it.
    const double oscilando = peso_ + 0.011 * instaveis_;
    --instaveis_;
    return PerfilBalanca::quadro(modelo_, oscilando, false);
  }
  return PerfilBalanca::quadro(modelo_, peso_, true);
}

void SimuladorBalanca::enviar() {
  linha_.escrever(proximoQuadro());
}
