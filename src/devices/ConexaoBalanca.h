#pragma once

#include "DetectorPortaBalanca.h"
#include "ParametrizacaoPeriferico.h"
#include "PortaSerial.h"
#include "PortaTcp.h"
#include "SeparadorPacotes.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// The link to the station's selected scale: one of the station's serial scale ports or
// the TCP client, opened from the scale's parameters, with the received text cut into
// packets between the scale's start and end characters. A link that drops is reopened
// by itself, so a scale unplugged and plugged back is read again without restarting.
class ConexaoBalanca : public QObject {
  Q_OBJECT

 public:
  explicit ConexaoBalanca(QObject* parent = nullptr);
  ~ConexaoBalanca() override;

  // The station's serial scale ports (FListaDeBalanca), numbered as the scale list's INDICE.
  void setPortasBalanca(const QList<PortaSerial*>& portas) { FListaDeBalanca = portas; }
  PortaTcp& ssClientBalanca() { return ssClientBalanca_; }
  PortaSerial* ComPortBalanca() const { return ComPortBalanca_; }
  const TParametrizacaoPeriferico& parametros() const { return parametros_; }

  // Opens the link of the selected scale (its INDICE in the scale list, its item id).
  void conectarBalanca(const TParametrizacaoPeriferico& parametros, int indice, const QVariant& idItem = {});
  bool abrirPortaPeriferico(Porta* porta, const TParametrizacaoPeriferico& parametros);
  void fecharPortaPeriferico(Porta* porta);
  // Closes everything (the station's window closing).
  void fechar();

  // The packets of a scale: between its start and end characters, both kept.
  static void configurarPacotes(SeparadorPacotes& pacotes, const TParametrizacaoPeriferico& p);

  // Stores a port found by detection on the scale's item row (the station supplies it).
  std::function<void(const QVariant& idItem, const QString& porta)> gravarPortaDetectada;
  void setIntervaloReabertura(int ms) { reabertura_.setInterval(ms); }

  static constexpr int kVerificacaoTcp = 600;  // 2 x 300 ms
  static constexpr int kPortasDetectadas = 20;
  static inline const QString kTitulo = QStringLiteral(".:: Advertência ::.");

 Q_SIGNALS:
  void trecho(const QString& texto);
  void aviso(const QString& titulo, const QString& texto);
  void linkPerdido();
  void linkRestabelecido();
  void portaDetectada(const QString& porta);

 private:
  void ligar(Porta* porta);
  bool abrirSerial(PortaSerial& porta, const TParametrizacaoPeriferico& p);
  bool abrirTcp(PortaTcp& porta, const TParametrizacaoPeriferico& p);
  void conexaoBalancaAtiva();
  void verificarTcp();
  void detectarPortaBalanca();
  void deteccaoConcluida(const QString& nome);
  void perdida();
  void tentarReabrir();
  void avisarPortaIndisponivel(const QString& porta);

  TParametrizacaoPeriferico parametros_;
  QList<PortaSerial*> FListaDeBalanca;
  PortaSerial* ComPortBalanca_ = nullptr;
  PortaTcp ssClientBalanca_;
  Porta* ativa_ = nullptr;
  SeparadorPacotes ComDataPacketBalanca;
  QList<QMetaObject::Connection> ligacoes_;
  QTimer reabertura_;
  QTimer verificacaoTcp_;
  std::unique_ptr<DetectorPortaBalanca> detector_;
  bool abrindoTcp_ = false;  // opened, not yet connected nor failed
};
