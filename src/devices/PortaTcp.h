#pragma once

#include "Porta.h"

#include <QTcpSocket>
#include <QTimer>

// A device on the station's network (a scale behind a serial-to-Ethernet converter).
// Connecting never blocks: abrir() pauses 250 ms after closing, so the device sees the
// old connection gone, then connects in the background. A link that drops is tried
// again every intervaloReconexao ms until fechar().
class PortaTcp : public Porta {
  Q_OBJECT

 public:
  explicit PortaTcp(QObject* parent = nullptr);
  ~PortaTcp() override;

  void setEndereco(const QString& host, quint16 porta);
  const QString& host() const { return host_; }
  quint16 portaTcp() const { return porta_; }
  void setIntervaloReconexao(int ms) { reconexao_.setInterval(ms); }

  QString descricao() const override;
  bool abrir() override;
  void fechar() override;
  bool aberta() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
  void limparBuffers() override;
  bool escrever(const QByteArray& dados) override;

  static constexpr int kPausaReabertura = 250;

 private:
  void conectar();
  void desconectado();
  void erroSocket(QAbstractSocket::SocketError erro);

  // The timers outlive the socket: a socket being destroyed still signals its end.
  QTimer pausa_;
  QTimer reconexao_;
  QTcpSocket socket_;
  QString host_;
  quint16 porta_ = 0;
  bool ativa_ = false;  // wanted open: a drop is followed by a new attempt
};
