/*
 * Turns the first line of the rewritten weight file into gross and net weight. Stability comes
 * from comparing stored readings nPeso1 and nPeso3 at a tenth of a kilogram. While a product is
 * loaded, a load already on the scale at switch-on reads as zero until the weight falls to the
 * product's limit. Readings below the limit clear the stored ones, and confirmation is requested
 * here only when automatic weighing is on.
 */
#include "PesagemArquivo.h"

#include "NumeroRegional.h"
#include "base/Texto.h"

#include <cmath>

bool PesagemArquivo::lerPeso(const QString& linha, double* peso) {
  // The field "001234", read as 1234, gives 123.4 kg.
  const auto numero = lerNumeroRegional(copiar(linha, 4, 6));
  if (!numero) return false;
  *peso = *numero / 10.0;
  return true;
}

bool PesagemArquivo::concordam(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return false;
  // 12.34 and 12.26 both round to 123 tenths, so they agree.
  return std::llround(a * 10) == std::llround(b * 10);
}

void PesagemArquivo::tratar(const QString& primeiraLinha) {
  double peso = 0;
  if (!lerPeso(primeiraLinha, &peso)) return;
  if (ctx_.produtoCarregado && e_.ligou == 1) {
    // A load left on the scale when the reader was switched on is not taken.
    if (ctx_.limitePeso >= peso) {
      e_.ligou = 0;
    } else {
      peso = 0;
    }
  }
  if (ctx_.limitePeso > peso) {
    e_.apagarLampada();
    e_.habilita_botao = 0;
    e_.contadorEduane = 0;
    e_.reiniciarLeituras();
  } else {
    guardarLeitura(e_.contadorEduane, peso);
  }
  // With no positive gross weight, the net shown is minus the tare.
  const double liquido = peso > 0 ? peso - e_.valorTara : 0 - e_.valorTara;
  mostrar(peso, liquido, QStringLiteral("#000.00"));
  e_.botaoUltimaEtiquetaHabilitado = (liquido == 0);
  const bool estavel = concordam(e_.nPeso1, e_.nPeso3);
  registrarLeitura(primeiraLinha, peso, estavel);
  if (!estavel) return;
  e_.habilita_botao = 1;
  e_.peso_bruto_estabilizado = peso;
  e_.peso_liquido_estabilizado = liquido;
  e_.lampadaConfirmacao = true;
  e_.botaoConfirmarHabilitado = true;
  if (ctx_.pesaAutomatico) confirmar_ = true;
}
