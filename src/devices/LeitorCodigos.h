#pragma once

#include "LeitorSerial.h"
#include "ParametrosLeitor.h"

#include <QObject>

// Where the loading station's codes come from: the serial scanner, the code field that a
// keyboard-style scanner types into, and the manual entry of operators allowed to type
// codes. Whatever the source, a code reaches the station through codigoRecebido() only.
class LeitorCodigos : public QObject {
  Q_OBJECT

 public:
  enum class Origem { Serial, Teclado, Manual };
  Q_ENUM(Origem)

  explicit LeitorCodigos(QObject* parent = nullptr);

  LeitorSerial& leitorSerial() { return serial_; }
  void setParametros(const ParametrosLeitor& p) { parametros_ = p; }
  const ParametrosLeitor& parametros() const { return parametros_; }
  // CODBAR_MANUAL_EXPEDICAO of the operator.
  void setPermiteCodBarManual(bool permite) { permiteCodBarManual_ = permite; }
  bool permiteCodBarManual() const { return permiteCodBarManual_; }

  // Opens the serial scanner when the station uses one and it is closed.
  void abrirSeSerial();
  // The code field was left with this text (Enter after a keyboard scanner's code).
  void campoConfirmado(const QString& texto);
  // A code typed in the manual entry (Ctrl+Shift+E); refused, with false, for an
  // operator who may not enter codes by hand.
  bool entradaManual(const QString& texto);

 Q_SIGNALS:
  void codigoRecebido(const QString& codigo, LeitorCodigos::Origem origem);

 private:
  void entregar(const QString& texto, Origem origem);

  LeitorSerial serial_;
  ParametrosLeitor parametros_;
  bool permiteCodBarManual_ = false;
  QString CodBarra;
};
