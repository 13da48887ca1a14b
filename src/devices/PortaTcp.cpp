/*
 * Keeps a TCP link to a networked device open without blocking. abrir() starts the pausa_ timer,
 * and conectar() then connects in the background. An error or drop while the link is wanted
 * (ativa_) starts reconexao_, whose timeout calls conectar() again, until fechar() clears ativa_
 * and stops both timers.
 */
#include "PortaTcp.h"

PortaTcp::PortaTcp(QObject* parent) : Porta(parent) {
  pausa_.setSingleShot(true);
  pausa_.setInterval(kPausaReabertura);
  reconexao_.setSingleShot(true);
  // One second by default; setIntervaloReconexao() changes it.
  reconexao_.setInterval(1000);
  connect(&pausa_, &QTimer::timeout, this, &PortaTcp::conectar);
  connect(&reconexao_, &QTimer::timeout, this, &PortaTcp::conectar);
  connect(&socket_, &QTcpSocket::readyRead, this, [this] { Q_EMIT recebido(socket_.readAll()); });
  connect(&socket_, &QTcpSocket::connected, this, &PortaTcp::conectada);
  connect(&socket_, &QTcpSocket::disconnected, this, &PortaTcp::desconectado);
  connect(&socket_, &QTcpSocket::errorOccurred, this, &PortaTcp::erroSocket);
}

PortaTcp::~PortaTcp() {
  fechar();
  // After fechar() the handlers ignore late socket signals, and disconnecting stops them reaching
  // this object while its members are destroyed.
  socket_.disconnect(this);
}

void PortaTcp::setEndereco(const QString& host, quint16 porta) {
  host_ = host;
  porta_ = porta;
}

QString PortaTcp::descricao() const { return host_ + u':' + QString::number(porta_); }

bool PortaTcp::abrir() {
  fechar();
  // An empty host or port 0 cannot connect, so no attempt is scheduled.
  if (host_.isEmpty() || porta_ == 0) {
    Q_EMIT falha(QStringLiteral("endereço incompleto"));
    return false;
  }
  ativa_ = true;
  // Connecting is deferred by kPausaReabertura ms after the previous socket was aborted.
  pausa_.start();
  return true;
}

void PortaTcp::fechar() {
  ativa_ = false;
  pausa_.stop();
  reconexao_.stop();
  socket_.abort();
}

void PortaTcp::conectar() {
  // Both timers lead here; the state check keeps a second timeout from starting another attempt
  // while one is in progress.
  if (!ativa_ || socket_.state() != QAbstractSocket::UnconnectedState) return;
  socket_.connectToHost(host_, porta_);
}

void PortaTcp::desconectado() {
  // The abort in fechar() also disconnects; with ativa_ cleared, that is not reported as a loss.
  if (!ativa_) return;
  Q_EMIT perdida();
  reconexao_.start();
}

void PortaTcp::erroSocket(QAbstractSocket::SocketError) {
  if (!ativa_) return;
  Q_EMIT falha(socket_.errorString());
  // A refused or timed-out attempt never reached "connected": try again later.
  if (socket_.state() == QAbstractSocket::UnconnectedState) reconexao_.start();
}

void PortaTcp::limparBuffers() {
  // Discards only received bytes; data already handed to the socket for sending stays.
  if (socket_.bytesAvailable() > 0) socket_.readAll();
}

bool PortaTcp::escrever(const QByteArray& dados) {
  // Nothing is written while connecting or reconnecting; the caller gets false.
  if (!aberta()) return false;
  return socket_.write(dados) == dados.size();
}
