#pragma once

#include <QString>
#include <limits>

// The weighing panel of the loading station as the scale routines leave it after each
// reading: what is shown, whether a weight is on offer for confirmation, and the
// readings the fixed routines compare. The station acts on it; the routines fill it.
struct EstadoPesagem {
  // A reading slot with no reading in it: compares equal to nothing, not even to itself,
  // so that slots never start out equal and no real weight can match a placeholder.
  static constexpr double kSemLeitura = std::numeric_limits<double>::quiet_NaN();

  bool pesagemAtiva = false;
  bool Nova_Pesagem = true;
  double valorTara = 0;
  double peso_bruto_estabilizado = 0;
  double peso_liquido_estabilizado = 0;
  double peso = 0;
  double nPeso1 = kSemLeitura, nPeso2 = kSemLeitura, nPeso3 = kSemLeitura;
  int contadorLider = 0, contadorToledo = 0, contadorDigitron = 0, contadorEduane = 0;
  int ligou = 0;
  int habilita_botao = 0;
  bool gravou = false;

  // The panel.
  QString pesoBrutoExibido;
  QString pesoLiquidoExibido;
  bool lampadaConfirmacao = false;
  bool botaoConfirmarHabilitado = false;
  bool botaoUltimaEtiquetaHabilitado = false;
  bool pesoConfirmadoVisivel = false;

  // The last reading a routine judged, for monitors: its frame, weight and whether the
  // routine took it as stable (before arming and weight limits are applied).
  QString ultimoQuadro;
  double ultimoPeso = 0;
  bool ultimoEstavel = false;
  bool leituraNova = false;

  void reiniciarLeituras() { nPeso1 = nPeso2 = nPeso3 = kSemLeitura; }
  void apagarLampada() {
    lampadaConfirmacao = false;
    botaoConfirmarHabilitado = false;
  }
};
