#pragma once

#include "Balanca.h"
#include "ContextoPesagem.h"
#include "EstadoPesagem.h"
#include "ParametrizacaoPeriferico.h"
#include "PesagemDigitron.h"
#include "PesagemGenerica.h"
#include "PesagemLider.h"
#include "PesagemSemEstabilizacao.h"
#include "PesagemToledo.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

// The weighing side of the loading station: every text the scale link delivers goes to
// tratarLeituraBalanca(), which picks the routine of the selected scale and updates the
// weighing state. The station reads the state after estadoAlterado() and supplies the
// confirm button's action.
class PesagemBalanca : public QObject {
  Q_OBJECT

 public:
  explicit PesagemBalanca(QObject* parent = nullptr);

  // The selected scale's parameters; for the generic routine they configure objBalanca_.
  void setParametros(const TParametrizacaoPeriferico& parametros);
  const TParametrizacaoPeriferico& parametros() const { return parametros_; }
  ContextoPesagem& contexto() { return contexto_; }
  EstadoPesagem& estado() { return estado_; }

  // Presses the confirm button; returns whether the box was written (gravou).
  std::function<bool()> confirmar;

  void tratarLeituraBalanca(const QString& trecho);
  // The scale link went away: nothing it showed may still be confirmed.
  void linkPerdido();
  // Weighing mode on with a production line / off (reading mode).
  void ativar();
  void desativar();

  static void configurarBalanca(TBalanca& b, const TParametrizacaoPeriferico& p);
  static constexpr int kTempoPesoConfirmado = 5000;
  static constexpr int kQuadrosEmEspera = 8;

 Q_SIGNALS:
  void estadoAlterado();
  void erro(const QString& texto);

 private:
  bool deveIgnorar() const;
  void tratarQuadroGenerico(const QString& quadro);
  void processarEspera();
  void depoisDaRotina(RotinaPesagem& rotina);
  RotinaPesagem* rotinaFixa();

  TParametrizacaoPeriferico parametros_;
  ContextoPesagem contexto_;
  EstadoPesagem estado_;
  TBalanca objBalanca_;
  PesagemGenerica generica_;
  PesagemToledo toledo_;
  PesagemDigitron digitron_;
  PesagemLider lider_;
  PesagemSemEstabilizacao semEstabilizacao_;
  QQueue<QString> espera_;
  QTimer temporizadorEspera_;
  QTimer TmrPesoConfirmado;
};
