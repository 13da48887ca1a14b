/*
 * Probes candidate ports one at a time on the shared scale port object. testarProxima opens the
 * next existing name and starts the listen timer, and the first data received ends the search. If
 * the timer runs out first, semResposta moves on to the next name.
 */
#include "DetectorPortaBalanca.h"

#include "PortaSerial.h"

DetectorPortaBalanca::DetectorPortaBalanca(PortaSerial& porta, QObject* parent) : QObject(parent), porta_(porta) {
  escuta_.setSingleShot(true);
  escuta_.setInterval(kEscuta);
  connect(&escuta_, &QTimer::timeout, this, &DetectorPortaBalanca::semResposta);
}

void DetectorPortaBalanca::detectar(const QStringList& nomes) {
  nomes_ = nomes;
  testarProxima();
}

void DetectorPortaBalanca::testarProxima() {
  // Drops the previous probe's receive hook, so a late byte from a port already given up cannot
  // end the search.
  disconnect(conexao_);
  while (!nomes_.isEmpty()) {
    atual_ = nomes_.takeFirst();
    porta_.fechar();
    porta_.configuracao().porta = atual_;
    if (!PortaSerial::existe(atual_) || !porta_.abrir()) continue;
    conexao_ = connect(&porta_, &Porta::recebido, this, &DetectorPortaBalanca::recebeu);
    escuta_.start();
    return;
  }
  Q_EMIT concluida(QString());
}

void DetectorPortaBalanca::recebeu() {
  disconnect(conexao_);
  escuta_.stop();
  // Emptying the list ends the search; the port that answered is left open.
  nomes_.clear();
  Q_EMIT concluida(atual_);
}

void DetectorPortaBalanca::semResposta() { testarProxima(); }
