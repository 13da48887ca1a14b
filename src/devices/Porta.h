#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A link to a device of the station: a serial line or a TCP connection. What arrives is
// delivered by recebido(); failures arrive as signals and never as exceptions, because
// they happen on the event loop, long after whoever opened the port has returned.
class Porta : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // "/dev/ttyUSB0 (COM3)" or "balanca:4001", for messages.
  virtual QString descricao() const = 0;
  // Starts the link; false when it cannot even start (the reason went to falha()).
  virtual bool abrir() = 0;
  virtual void fechar() = 0;
  virtual bool aberta() const = 0;
  // Drops what waits to be read or sent.
  virtual void limparBuffers() = 0;
  virtual bool escrever(const QByteArray& dados) = 0;

 Q_SIGNALS:
  void recebido(const QByteArray& dados);
  void conectada();
  void falha(const QString& erro);
  // The device went away (unplugged, peer gone): the port closed itself.
  void perdida();
};
