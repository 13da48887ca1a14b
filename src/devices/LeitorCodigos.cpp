/*
 * Every code source ends in entregar, which trims and upper-cases the text, drops it if empty,
 * keeps it in CodBarra and emits codigoRecebido with its origin.
 */
#include "LeitorCodigos.h"

LeitorCodigos::LeitorCodigos(QObject* parent) : QObject(parent) {
  connect(&serial_, &LeitorSerial::codigoLido, this, [this](const QString& c) { entregar(c, Origem::Serial); });
}

void LeitorCodigos::abrirSeSerial() {
  if (parametros_.serial() && !serial_.conectado()) serial_.abrirConexaoLeitor(parametros_);
}

void LeitorCodigos::campoConfirmado(const QString& texto) { entregar(texto, Origem::Teclado); }

bool LeitorCodigos::entradaManual(const QString& texto) {
  if (!permiteCodBarManual_) return false;
  entregar(texto, Origem::Manual);
  return true;
}

void LeitorCodigos::entregar(const QString& texto, Origem origem) {
  const QString codigo = texto.trimmed().toUpper();
  // A blank or whitespace-only entry is dropped without a signal.
  if (codigo.isEmpty()) return;
  CodBarra = codigo;
  Q_EMIT codigoRecebido(codigo, origem);
}
