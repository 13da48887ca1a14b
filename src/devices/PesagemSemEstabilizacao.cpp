/*
 * Shows the weight after the oscillation marker and the weight after the stability marker, in that
 * order, so a stable field wins when both parse. Whatever was shown becomes the weight to confirm,
 * and the confirm lamp and button are turned on for every frame that passes the first check, even
 * one with no weight.
 */
#include "PesagemSemEstabilizacao.h"

void PesagemSemEstabilizacao::tratar(const QString& trecho) {
  if (!e_.pesagemAtiva || !ctx_.produtoCarregado) return;
  const QString quadro = quadroEntreDelimitadores(trecho, 2);
  QString campo;
  double peso = 0;
  bool mostrou = false;
  if (pesoAposMarcador(quadro, p_.CaracterOsc, &campo, &peso)) {
    mostrar(peso, peso - e_.valorTara);
    rearmarAbaixoDoLimite(peso);
    mostrou = true;
  }
  if (pesoAposMarcador(quadro, p_.CaracterEstab, &campo, &peso)) {
    rearmarAbaixoDoLimite(peso);
    // Arming uses any stable field, but only a six-character field is shown.
    if (campo.size() == 6) {
      mostrar(peso, peso - e_.valorTara);
      e_.botaoUltimaEtiquetaHabilitado = (peso == 0);
      mostrou = true;
    }
  }
  if (mostrou) {
    registrarLeitura(quadro, peso, false);
    // What is confirmed is what the operator sees.
    e_.peso_bruto_estabilizado = peso;
    e_.peso_liquido_estabilizado = peso - e_.valorTara;
  }
  // Set even when nothing was parsed: the confirm button then uses the last weight stored.
  e_.lampadaConfirmacao = true;
  e_.botaoConfirmarHabilitado = true;
}
