#pragma once

#include "ContextoPesagem.h"
#include "EstadoPesagem.h"
#include "ParametrizacaoPeriferico.h"
#include "PesagemArquivo.h"

#include <QObject>
#include <QTimer>
#include <functional>

// The scale read from a file (the plant's arquivo_balanca_expedicao): while switched on
// (b_Liga), every 500 ms the file's first line is taken as the reading and the file is
// deleted, so that each reading is taken once.
class LeitorArquivoBalanca : public QObject {
  Q_OBJECT

 public:
  LeitorArquivoBalanca(EstadoPesagem& estado, const ContextoPesagem& contexto, QObject* parent = nullptr);

  void setArquivo(const QString& caminho) { arquivo_ = caminho; }
  const QString& arquivo() const { return arquivo_; }
  // What the station has entered: a lot and a product (the file is read only then).
  void setLoteEProdutoInformados(bool informados) { informados_ = informados; }

  void ligar();
  void desligar();
  bool ligado() const { return ComPortEduane.isActive(); }

  // Presses the confirm button; returns whether the box was written.
  std::function<bool()> confirmar;
  // One tick of the timer (public for the technicians' monitor).
  void lerArquivo();

  static constexpr int kIntervalo = 500;

 Q_SIGNALS:
  void estadoAlterado();
  void desligado();  // the station puts the cursor back in the lot or product field

 private:
  void confirmarAutomaticamente();

  EstadoPesagem& estado_;
  const ContextoPesagem& contexto_;
  TParametrizacaoPeriferico parametros_;  // the file routine takes none; kept for the base
  PesagemArquivo rotina_;
  QTimer ComPortEduane;
  QString arquivo_;
  bool informados_ = true;
};
