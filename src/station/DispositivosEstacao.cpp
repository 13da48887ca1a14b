/*
 * Connects the code reader's signals to the station's own, forwarding codes and reader messages
 * unchanged, and applies reader settings.
 */
#include "DispositivosEstacao.h"

DispositivosEstacao::DispositivosEstacao(QObject* parent) : QObject(parent) {
  connect(&leitor_, &LeitorCodigos::codigoRecebido, this, &DispositivosEstacao::codigoRecebido);
  connect(&leitor_.leitorSerial(), &LeitorSerial::mensagem, this, &DispositivosEstacao::mensagem);
}

void DispositivosEstacao::configurarLeitor(const ParametrosLeitor& parametros, const QString& porta) {
  ParametrosLeitor p = parametros;
  // A given port replaces the row's port and forces reader type "S". An empty port keeps the row's
  // settings untouched.
  if (!porta.isEmpty()) {
    p.porta_leitor = porta;
    p.tipo_leitor = QStringLiteral("S");
  }
  leitor_.setParametros(p);
}

void DispositivosEstacao::abrirLeitorSerial(int feedback) {
  leitor_.leitorSerial().setFeedBackLeitorSerial(feedback);
  leitor_.abrirSeSerial();
}

void DispositivosEstacao::fechar() { leitor_.leitorSerial().fechar(); }
