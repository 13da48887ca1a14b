#pragma once

#include "Pseudoterminal.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

// The device end of a simulated line: a pseudo-terminal (the station opens its slave as
// a serial port) or a TCP port on the loopback interface (the station connects to it).
// What is written goes to the station; what the station sends arrives by recebido().
class LinhaSimulada : public QObject {
  Q_OBJECT

 public:
  explicit LinhaSimulada(QObject* parent = nullptr);
  ~LinhaSimulada() override;

  bool abrirPty(const QString& link = {});
  // Port 0 picks a free port.
  bool abrirTcp(quint16 porta);
  // Where the station finds the device: the slave's path (or its link) or "127.0.0.1:port".
  QString endereco() const;
  quint16 portaTcp() const { return porta_; }
  bool aberta() const { return pty_ != nullptr || servidor_ != nullptr; }
  int clientes() const;

  void escrever(const QByteArray& dados);
  // The device goes away: the pseudo-terminal closes, TCP clients are dropped and the
  // port stops listening. abrirPty/abrirTcp bring it back.
  void fechar();

 Q_SIGNALS:
  void recebido(const QByteArray& dados);
  void clienteConectado();

 private:
  void novaConexao();

  std::unique_ptr<Pseudoterminal> pty_;
  std::unique_ptr<QTcpServer> servidor_;
  QList<QPointer<QTcpSocket>> clientes_;
  QString link_;
  quint16 porta_ = 0;
};
