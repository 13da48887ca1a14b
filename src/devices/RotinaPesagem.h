#pragma once

#include "ContextoPesagem.h"
#include "EstadoPesagem.h"
#include "ParametrizacaoPeriferico.h"

#include <QString>

// One way of turning what a scale sends into the weighing panel's state. Each routine
// is told every text that arrives and updates the state it shares with the station;
// when it offers a weight with automatic weighing on, it asks for the confirmation
// through confirmacaoPedida() and the owner presses the confirm button.
class RotinaPesagem {
 public:
  RotinaPesagem(EstadoPesagem& estado, const ContextoPesagem& contexto, const TParametrizacaoPeriferico& parametros)
      : e_(estado), ctx_(contexto), p_(parametros) {}
  virtual ~RotinaPesagem() = default;

  virtual void tratar(const QString& entrada) = 0;

  bool confirmacaoPedida() {
    const bool pedida = confirmar_;
    confirmar_ = false;
    return pedida;
  }

  static constexpr double kLiquidoMinimo = 1.0;  // kg: a lighter net weight is no box

 protected:
  void mostrar(double bruto, double liquido, const QString& formato = QStringLiteral("###0.000"));
  // Lights the lamp for this weight; with automatic weighing, asks for the confirmation.
  void oferecer(double bruto, double liquido);
  void rearmarAbaixoDoLimite(double peso);
  void registrarLeitura(const QString& quadro, double peso, bool estavel);
  // Puts a reading into the next of the nPeso slots, counting with contador.
  void guardarLeitura(int& contador, double peso, int slots = 3);
  bool tresIguais() const;
  // A new weighing may start: the routine is re-armed and its readings start over.
  void rearmarEReiniciar(int& contador);
  // A stable reading of a three-reading routine: kept in the next slot (when there is a
  // weight), and the weight offered once three equal readings are in; else the lamp is off.
  void guardarEOferecerTresIguais(const QString& quadro, double peso, double liquido, int& contador);
  // Whether the frame carries the marker at a 1-based position (an empty marker never).
  static bool marcadoEm(const QString& quadro, int posicao, const QString& marcador);
  // A reading with no product loaded: the readings are cleared and nothing else happens.
  void semProduto() { e_.nPeso1 = e_.nPeso2 = e_.nPeso3 = 0; }
  // The frame between the start and end characters, skipping `pular` characters after
  // the start; empty when either is missing or they are out of order.
  QString quadroEntreDelimitadores(const QString& texto, int pular) const;
  // The weight in the 6 characters two past a marker of the frame, scaled by the decimals.
  bool pesoAposMarcador(const QString& quadro, const QString& marcador, QString* campo, double* peso) const;

  EstadoPesagem& e_;
  const ContextoPesagem& ctx_;
  const TParametrizacaoPeriferico& p_;
  bool confirmar_ = false;
};
