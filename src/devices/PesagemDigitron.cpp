#include "PesagemDigitron.h"

#include "NumeroRegional.h"
#include "base/Texto.h"

#include <cmath>

bool PesagemDigitron::lerPeso(const QString& quadro, double* peso) const {
  const QString campo = copiar(quadro, p_.PosicoesInicioPeso, p_.TamanhoString);
  // Counts only as a whole field: a frame cut short is not a lighter box.
  if (campo.isEmpty() || campo.size() != p_.TamanhoString) return false;
  for (QChar c : campo) {
    if (c < u'0' || c > u'9') return false;
  }
  *peso = campo.toLongLong() / std::pow(10.0, p_.NumeroDecimais);
  return true;
}

void PesagemDigitron::tratar(const QString& trecho) {
  if (!e_.pesagemAtiva) return;
  if (!ctx_.produtoCarregado) return semProduto();
  const QString quadro = quadroEntreDelimitadores(trecho, 0);
  double peso = 0;
  if (quadro.isEmpty() || !lerPeso(quadro, &peso)) return;
  // Stability is read where the scale puts it; the character elsewhere in the frame
  // (a digit, the unit) says nothing.
  const bool marcado = marcadoEm(quadro, p_.PosicoesInicioEstab, p_.CaracterEstab);
  const double liquido = peso - e_.valorTara;
  mostrar(peso, liquido);
  if (!marcado) {
    e_.apagarLampada();
    rearmarAbaixoDoLimite(peso);
    registrarLeitura(quadro, peso, false);
    return;
  }
  if (peso == 0 || ctx_.limitePeso > peso) rearmarEReiniciar(e_.contadorDigitron);
  guardarEOferecerTresIguais(quadro, peso, liquido, e_.contadorDigitron);
}
