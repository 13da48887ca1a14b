/*
 * Maps table texts to enumerations by plain string comparison, and normalizes port names.
 */
#include "ParametrizacaoPeriferico.h"

TParidadePeriferico paridadeDeTexto(const QString& texto) {
  const QString t = texto.toUpper();
  if (t == u"NENHUM") return ppNenhum;
  if (t == u"PAR") return ppPar;
  // toUpper keeps the accent, so "ímpar" matches here, while "impar" falls through to ppEspaco.
  if (t == u"ÍMPAR") return ppImpar;
  if (t == u"MARCA") return ppMarca;
  return ppEspaco;
}

TControleFluxo controleFluxoDeTexto(const QString& texto) {
  const QString t = texto.toUpper();
  if (t == u"HARDWARE") return cfHardware;
  if (t == u"SOFTWARE") return cfSoftware;
  return cfNenhum;
}

QString portaComoEscrita(const QString& texto) {
  const QString t = texto.trimmed();
  return t.startsWith(u'/') ? t : t.toUpper();
}
