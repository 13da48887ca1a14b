/*
 * Codes go out as Latin-1 followed by CR LF; each BEL byte read back raises the count and emits
 * it.
 */
#include "SimuladorLeitor.h"

SimuladorLeitor::SimuladorLeitor(QObject* parent) : QObject(parent) {
  connect(&linha_, &LinhaSimulada::recebido, this, [this](const QByteArray& dados) {
    for (char c : dados) {
      if (c == '\a') Q_EMIT belRecebido(++bels_);
    }
  });
}

void SimuladorLeitor::enviarCodigo(const QString& codigo) { linha_.escrever(codigo.toLatin1() + "\r\n"); }
