/*
 * Reads each generic frame through the shared TBalanca and updates the display, lamp and arming
 * state. A stable weight is offered only while Nova_Pesagem is set and the net weight exceeds
 * kLiquidoMinimo; rearmar() sets the flag again on an empty scale or below the product's limit.
 */
#include "PesagemGenerica.h"

void PesagemGenerica::tratar(const QString& quadro) {
  if (!e_.pesagemAtiva || !ctx_.produtoCarregado) {
    // Arms the next weighing, so the first stable weight after activation or loading can be
    // offered.
    e_.Nova_Pesagem = true;
    return;
  }
  balanca_.processarString(quadro);
  const double peso = balanca_.Peso();
  registrarLeitura(quadro, peso, balanca_.PesoEstavel());
  if (balanca_.PesoEstavel()) {
    estavel(peso);
  } else {
    instavel(peso);
  }
}

void PesagemGenerica::estavel(double bruto) {
  const double liquido = bruto - e_.valorTara;
  mostrar(bruto, liquido);
  if (bruto <= 0) {
    // An empty scale offers nothing, and whatever was on offer left with the box.
    e_.apagarLampada();
    rearmar(bruto);
    return;
  }
  if (!e_.Nova_Pesagem || liquido <= kLiquidoMinimo) {
    e_.apagarLampada();
    return;
  }
  // With label origin "T", the net weight is also stored as the label's weight.
  if (ctx_.origemEtiqueta == u"T") e_.peso = liquido;
  oferecer(bruto, liquido);
}

void PesagemGenerica::instavel(double bruto) {
  e_.apagarLampada();
  mostrar(bruto, bruto - e_.valorTara);
  e_.botaoUltimaEtiquetaHabilitado = (bruto == 0);
  rearmar(bruto);
}

void PesagemGenerica::rearmar(double bruto) {
  if (bruto == 0 || ctx_.limitePeso > bruto) e_.Nova_Pesagem = true;
}
