#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <functional>

class QTcpServer;

// What a simulated service received: the request as it came, credentials decoded.
struct RequisicaoRecebida {
  QByteArray metodo;
  QByteArray alvo;                       // path and query as sent
  QHash<QByteArray, QByteArray> cabecalhos;  // names in lower case
  QByteArray corpo;
  QString usuario;  // from HTTP Basic, when present
  QString senha;
  bool autorizado() const { return !usuario.isEmpty(); }
};

// How a simulated service answers one request.
class RespostaSimulada {
 public:
  explicit RespostaSimulada(QTcpSocket* socket) : socket_(socket) {}
  // A whole answer, sent at once (after `atrasoMs` when given).
  void enviar(int status, const QByteArray& tipo, const QByteArray& corpo, const QList<QPair<QByteArray, QByteArray>>& extras = {},
              int atrasoMs = 0);
  // The headers at once, then the body a byte every `intervaloMs`.
  void gotejar(int status, const QByteArray& tipo, const QByteArray& corpo, int intervaloMs);
  // Closes the connection without a word.
  void fechar();

 private:
  QPointer<QTcpSocket> socket_;
};

// A small HTTP/1.1 server on 127.0.0.1 for the simulated services: one request per
// connection, answered by the service's handler; plain or TLS. Each request is told in
// one line (method, target, answer) without its Authorization header.
class ServidorHttpSimulado : public QObject {
  Q_OBJECT

 public:
  using Tratador = std::function<int(const RequisicaoRecebida&, RespostaSimulada&)>;  // returns the status, for the line

  explicit ServidorHttpSimulado(QObject* parent = nullptr);
  ~ServidorHttpSimulado() override;

  // Listens on 127.0.0.1:porta (0: any free port); with a certificate and key (PEM files)
  // it speaks TLS. False with erro() set when it cannot.
  bool escutar(quint16 porta, const QString& certificado = {}, const QString& chave = {});
  quint16 porta() const;
  QString url() const;  // "http(s)://127.0.0.1:port"
  const QString& erro() const { return erro_; }

  Tratador tratar;
  QList<RequisicaoRecebida> recebidas;

 Q_SIGNALS:
  void linha(const QString& texto);

 private:
  void novaConexao(QTcpSocket* socket);
  void ler(QTcpSocket* socket);

  QTcpServer* servidor_ = nullptr;
  bool tls_ = false;
  QString erro_;
  QHash<QTcpSocket*, QByteArray> pendentes_;
};
