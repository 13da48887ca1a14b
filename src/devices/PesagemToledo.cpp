/*
 * Reads a TOLEDO frame that may carry an oscillating weight, a stable weight or both. An
 * oscillating frame shows its weight and turns the lamp off. A stable weight below the product's
 * limit restarts the three-reading count. Only a six-character stable field is stored and, once
 * three agree, offered.
 */
#include "PesagemToledo.h"

void PesagemToledo::tratar(const QString& trecho) {
  if (!e_.pesagemAtiva) return;
  if (!ctx_.produtoCarregado) return semProduto();
  const QString quadro = quadroEntreDelimitadores(trecho, 2);
  if (quadro.isEmpty()) return;
  QString campo;
  double peso = 0;
  // The frame counts as oscillating when the marker's first character appears anywhere in it, even
  // if no weight follows.
  const bool oscilando = !p_.CaracterOsc.isEmpty() && quadro.contains(p_.CaracterOsc[0]);
  if (oscilando && pesoAposMarcador(quadro, p_.CaracterOsc, &campo, &peso)) {
    mostrar(peso, peso - e_.valorTara);
    rearmarAbaixoDoLimite(peso);
    registrarLeitura(quadro, peso, false);
  }
  QString campoEstavel;
  double pesoEstavel = 0;
  const bool leuEstavel = pesoAposMarcador(quadro, p_.CaracterEstab, &campoEstavel, &pesoEstavel);
  // The restart runs before the field length is checked, so a malformed stable field below the
  // limit still resets the count.
  if (leuEstavel && ctx_.limitePeso > pesoEstavel) rearmarEReiniciar(e_.contadorToledo);
  if (oscilando) e_.apagarLampada();
  // Only a stable field that is a whole six-character number is a reading; anything
  // else on the line is skipped.
  if (!leuEstavel || campoEstavel.size() != 6) return;
  const double liquido = pesoEstavel - e_.valorTara;
  mostrar(pesoEstavel, liquido);
  guardarEOferecerTresIguais(quadro, pesoEstavel, liquido, e_.contadorToledo);
}
