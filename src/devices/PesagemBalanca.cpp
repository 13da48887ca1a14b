/*
 * Routes every text from the scale link to the routine that fits the selected scale and the
 * station's context. For the generic type, frames are first cut by the shared TBalanca and may be
 * delayed through a queue paced by temporizadorEspera_; the fixed routines (TOLEDO, DIGITRON,
 * LIDER) receive the raw text. After each routine runs, depoisDaRotina() calls the station's
 * confirm action if the routine asked for it, shows the confirmed indicator for five seconds, and
 * emits estadoAlterado(). All routines share estado_, contexto_ and parametros_ by reference.
 */
#include "PesagemBalanca.h"

#include <exception>

PesagemBalanca::PesagemBalanca(QObject* parent)
    : QObject(parent),
      generica_(estado_, contexto_, parametros_, objBalanca_),
      toledo_(estado_, contexto_, parametros_),
      digitron_(estado_, contexto_, parametros_),
      lider_(estado_, contexto_, parametros_),
      semEstabilizacao_(estado_, contexto_, parametros_) {
  temporizadorEspera_.setSingleShot(true);
  connect(&temporizadorEspera_, &QTimer::timeout, this, &PesagemBalanca::processarEspera);
  TmrPesoConfirmado.setSingleShot(true);
  TmrPesoConfirmado.setInterval(kTempoPesoConfirmado);
  // The confirmed-weight indicator hides kTempoPesoConfirmado ms after the last successful write.
  connect(&TmrPesoConfirmado, &QTimer::timeout, this, [this] {
    estado_.pesoConfirmadoVisivel = false;
    Q_EMIT estadoAlterado();
  });
}

void PesagemBalanca::configurarBalanca(TBalanca& b, const TParametrizacaoPeriferico& p) {
  b.setPosicaoCaracterEstabilizacao(static_cast<int16_t>(p.PosicoesInicioEstab));
  b.setCaracterPesoEstavel(p.CaracterEstab);
  b.setPosicaoInicioPeso(static_cast<int16_t>(p.PosicoesInicioPeso));
  b.setTamanhoPeso(static_cast<int16_t>(p.TamanhoString));
  b.setCasasDecimaisPeso(static_cast<int16_t>(p.NumeroDecimais));
  b.setUtilizaEstabilizacaoBalanca(static_cast<int16_t>(p.UtilizaEstabilizacaoBalanca));
  b.setQuantidadeVerificacoesPeso(static_cast<int16_t>(p.QuantidadeVerificacaoPeso));
  b.setUtilizaProtocoloPrt1(p.protocoloBalancaPrix == 1);
  b.setCaracterInicioString(p.CaracterInicio);
  b.setTamanhoBuffer(static_cast<int16_t>(p.TamanhoBuffer));
}

void PesagemBalanca::setParametros(const TParametrizacaoPeriferico& parametros) {
  parametros_ = parametros;
  // Only the generic type reads frames through objBalanca_. Frames still queued were cut under the
  // old layout, so they are dropped.
  if (parametros_.TipoRotinaBalanca != u"F") configurarBalanca(objBalanca_, parametros_);
  espera_.clear();
}

void PesagemBalanca::ativar() {
  estado_.pesagemAtiva = true;
  estado_.Nova_Pesagem = true;
}

void PesagemBalanca::desativar() {
  estado_.pesagemAtiva = false;
  espera_.clear();
  estado_.apagarLampada();
  Q_EMIT estadoAlterado();
}

void PesagemBalanca::linkPerdido() {
  espera_.clear();
  estado_.apagarLampada();
  estado_.pesoBrutoExibido.clear();
  estado_.pesoLiquidoExibido.clear();
  Q_EMIT estadoAlterado();
}

bool PesagemBalanca::deveIgnorar() const {
  // A reversal, a station without a production line, unset parameters or a terminal flagged as
  // having no serial port all discard the reading.
  return contexto_.estorno || !contexto_.possuiLinhaProducao || !parametros_.Parametrizado ||
         parametros_.TerminalSemPortaSerial != 0;
}

RotinaPesagem* PesagemBalanca::rotinaFixa() {
  if (parametros_.Balanca == u"LIDER") return &lider_;
  if (parametros_.Balanca == u"TOLEDO") return &toledo_;
  if (parametros_.Balanca == u"DIGITRON") return &digitron_;
  return nullptr;
}

void PesagemBalanca::tratarLeituraBalanca(const QString& trecho) {
  // Checked before cutting, so while an RFID tag is awaited the text is not consumed from TBalanca
  // at all.
  if (contexto_.utilizaRFID && !contexto_.tagRFIDLida) return;
  const bool generica = parametros_.TipoRotinaBalanca != u"F";
  QStringList quadros;
  if (generica) {
    // Every whole frame of the read, not one per read: frames left in the buffer would
    // lag behind the scale by one read each time.
    for (QString q = objBalanca_.geraStringLeitura(trecho); !q.isEmpty(); q = objBalanca_.geraStringLeitura({})) {
      quadros << q;
    }
  }
  // Frames are cut before these checks, so a discarded read still consumes what TBalanca had
  // complete.
  if (deveIgnorar()) return;
  // Manual weighing with stabilisation off takes the raw text, whatever the routine type.
  if (contexto_.desabEstabilizacaoPesagem && !contexto_.pesaAutomatico) {
    semEstabilizacao_.tratar(trecho);
    depoisDaRotina(semEstabilizacao_);
    return;
  }
  // With traceability labels, nothing is weighed until a product code has been entered.
  if (estado_.pesagemAtiva && contexto_.utilizaEtiquetaRast && !contexto_.codigoProdutoInformado) return;
  if (!generica) {
    if (RotinaPesagem* r = rotinaFixa()) {
      r->tratar(trecho);
      depoisDaRotina(*r);
    }
    return;
  }
  for (const QString& q : quadros) tratarQuadroGenerico(q);
}

void PesagemBalanca::tratarQuadroGenerico(const QString& quadro) {
  // A zero or negative wait handles each frame at once, in the same call.
  if (parametros_.TempoEspera <= 0) {
    generica_.tratar(quadro);
    depoisDaRotina(generica_);
    return;
  }
  // The scale's wait before each frame, without stopping the station's event loop: frames
  // wait their turn; a scale faster than the wait loses its oldest frames.
  espera_.enqueue(quadro);
  while (espera_.size() > kQuadrosEmEspera) espera_.dequeue();
  // Started only when idle, so queued frames are spaced one wait apart: with a 200 ms wait, three
  // frames are handled at 200, 400 and 600 ms.
  if (!temporizadorEspera_.isActive()) temporizadorEspera_.start(parametros_.TempoEspera);
}

void PesagemBalanca::processarEspera() {
  if (espera_.isEmpty()) return;
  generica_.tratar(espera_.dequeue());
  depoisDaRotina(generica_);
  // Re-armed per frame until the queue is empty; an empty queue leaves the timer stopped, for the
  // next frame to start.
  if (!espera_.isEmpty()) temporizadorEspera_.start(parametros_.TempoEspera);
}

void PesagemBalanca::depoisDaRotina(RotinaPesagem& rotina) {
  // Confirmation needs both the routine's request and a confirm action set by the station. An
  // exception from that action counts as not written and is reported through erro().
  if (rotina.confirmacaoPedida() && confirmar) {
    try {
      estado_.gravou = confirmar();
    } catch (const std::exception& ex) {
      estado_.gravou = false;
      Q_EMIT erro(QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(ex.what()));
    }
    if (estado_.gravou) {
      estado_.pesoConfirmadoVisivel = true;
      TmrPesoConfirmado.start();
    }
  }
  // Emitted after every routine run, whether or not anything was confirmed.
  Q_EMIT estadoAlterado();
}
