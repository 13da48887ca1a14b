#pragma once

#include "ParametrosLeitor.h"
#include "PortaSerial.h"
#include "SeparadorPacotes.h"

#include <QObject>

// A scanner on a serial line: each line it sends (ended by CR LF) is one code. It can be
// asked to beep: scanners that beep on BEL alert the operator when the station shows a
// shipping message.
class LeitorSerial : public QObject {
  Q_OBJECT

 public:
  explicit LeitorSerial(const QString& nomeComponente = QStringLiteral("ComPortLeitor"), QObject* parent = nullptr);

  PortaSerial& ComPortLeitor() { return ComPortLeitor_; }
  bool conectado() const { return ComPortLeitor_.aberta(); }

  // Opens the scanner from the station row; false when it stays closed (no port set, a
  // missing device: no message for the latter, codes simply do not arrive).
  bool abrirConexaoLeitor(const ParametrosLeitor& parametros);
  void fechar();

  // Bracket the processing of one read: what arrives meanwhile is discarded.
  void suspenderLeitor();
  void retomarLeitor();

  // FeedBackLeitorSerial: 1 = the scanner gets the BEL alert.
  void setFeedBackLeitorSerial(int valor) { FeedBackLeitorSerial = valor; }
  // Five BEL characters, one write each, when the scanner takes them.
  void alertarLeitor();

  static constexpr int kBelsAlerta = 5;

 Q_SIGNALS:
  // A code as the scanner read it, trimmed and upper-cased.
  void codigoLido(const QString& codigo);
  // A message for the operator's shipping message window, with its font size.
  void mensagem(const QString& texto, int tamanhoFonte);

 private:
  void ComDataPacket1Packet(const QByteArray& pacote);

  PortaSerial ComPortLeitor_;
  SeparadorPacotes ComDataPacket1;
  ParametrosLeitor parametros_;
  int FeedBackLeitorSerial = 0;
  bool suspenso_ = false;
};
