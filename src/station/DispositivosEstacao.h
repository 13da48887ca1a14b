#pragma once

#include "devices/Balanca.h"
#include "devices/LeitorCodigos.h"

#include <QObject>

// The station's devices: the code reader (serial scanner, keyboard-style scanner into the
// code field, the manual entry of operators allowed to type codes) and the scale's frame
// parser. A reader that cannot open says so through mensagem(); codes reach the station
// through codigoRecebido() only, and none while a read is being processed.
class DispositivosEstacao : public QObject {
  Q_OBJECT

 public:
  explicit DispositivosEstacao(QObject* parent = nullptr);

  LeitorCodigos& leitor() { return leitor_; }
  TBalanca objBalanca;

  // The reader of the station row; `porta` replaces the row's port when given (a
  // technician's serial scanner on another line).
  void configurarLeitor(const ParametrosLeitor& parametros, const QString& porta = {});
  void setPermiteCodBarManual(bool permite) { leitor_.setPermiteCodBarManual(permite); }
  // FeedBackLeitorSerial, then the serial scanner opened when it is closed.
  void abrirLeitorSerial(int feedback);
  void fechar();

  // One read at a time: what the scanner sends while a read runs is dropped.
  void suspenderLeitor() { leitor_.leitorSerial().suspenderLeitor(); }
  void retomarLeitor() { leitor_.leitorSerial().retomarLeitor(); }
  void alertarLeitor() { leitor_.leitorSerial().alertarLeitor(); }

 Q_SIGNALS:
  void codigoRecebido(const QString& codigo, LeitorCodigos::Origem origem);
  void mensagem(const QString& texto, int tamanhoFonte);

 private:
  LeitorCodigos leitor_;
};
