#include "ServidorHttpSimulado.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

namespace {

// 4 MiB; a connection that has sent more than this without finishing a request is aborted.
constexpr qsizetype kRequisicaoMaxima = 4 * 1024 * 1024;

// Only the reason phrase; any status not listed goes out as "Status".
QByteArray razao(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Every answer carries Content-Length and Connection: close, with the extras after them in order;
// for example 404, "text/plain", 11 gives "HTTP/1.1 404 Not Found", the Content-Type,
// "Content-Length: 11", "Connection: close" and a blank line.
QByteArray cabecalho(int status, const QByteArray& tipo, qsizetype tamanho, const QList<QPair<QByteArray, QByteArray>>& extras) {
  QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + ' ' + razao(status) + "\r\n";
  if (!tipo.isEmpty()) h += "Content-Type: " + tipo + "\r\n";
  h += "Content-Length: " + QByteArray::number(tamanho) + "\r\nConnection: close\r\n";
  for (const auto& [nome, valor] : extras) h += nome + ": " + valor + "\r\n";
  return h + "\r\n";
}

// Parses a whole request when it is all there; nullopt while more bytes are due.
std::optional<RequisicaoRecebida> requisicao(const QByteArray& dados) {
  const qsizetype fim = dados.indexOf("\r\n\r\n");
  if (fim < 0) return std::nullopt;
  // Lines are split on '\n' alone; the '\r' left at each end goes with trimmed().
  const QList<QByteArray> linhas = dados.left(fim).split('\n');
  RequisicaoRecebida r;
  const QList<QByteArray> partes = linhas.value(0).trimmed().split(' ');
  r.metodo = partes.value(0);
  r.alvo = partes.value(1);
  // A line with no colon, or one starting with a colon, is dropped; a repeated header keeps its
  // last value.
  for (qsizetype k = 1; k < linhas.size(); ++k) {
    const qsizetype dois = linhas[k].indexOf(':');
    if (dois > 0) r.cabecalhos.insert(linhas[k].left(dois).trimmed().toLower(), linhas[k].mid(dois + 1).trimmed());
  }
  // A missing or unreadable Content-Length counts as 0; with the blank line ending at 100 and a
  // length of 20, 124 bytes are needed and the body is bytes 104 to 123, anything after it
  // ignored.
  const qsizetype tamanho = r.cabecalhos.value("content-length").toLongLong();
  if (dados.size() < fim + 4 + tamanho) return std::nullopt;
  r.corpo = dados.mid(fim + 4, tamanho);
  const QByteArray autorizacao = r.cabecalhos.value("authorization");
  if (autorizacao.startsWith("Basic ")) {
    // The user is the text before the first colon; the rest, colons included, is the password.
    const QString par = QString::fromUtf8(QByteArray::fromBase64(autorizacao.mid(6)));
    r.usuario = par.section(u':', 0, 0);
    r.senha = par.section(u':', 1);
  }
  return r;
}

}  // namespace

void RespostaSimulada::enviar(int status, const QByteArray& tipo, const QByteArray& corpo,
                              const QList<QPair<QByteArray, QByteArray>>& extras, int atrasoMs) {
  // Once the socket is gone, nothing is written.
  if (!socket_) return;
  const QByteArray tudo = cabecalho(status, tipo, corpo.size(), extras) + corpo;
  // The guarded pointer lets a delayed write notice a socket deleted meanwhile; with the socket as
  // the timer's context, the single shot is also dropped when the socket is destroyed.
  QPointer<QTcpSocket> s = socket_;
  auto escrever = [s, tudo] {
    if (!s) return;
    s->write(tudo);
    s->disconnectFromHost();
  };
  if (atrasoMs > 0) {
    QTimer::singleShot(atrasoMs, s, escrever);
  } else {
    escrever();
  }
}

void RespostaSimulada::gotejar(int status, const QByteArray& tipo, const QByteArray& corpo, int intervaloMs) {
  if (!socket_) return;
  // The headers announce the full length at once, so the client waits for the body that then
  // trickles.
  socket_->write(cabecalho(status, tipo, corpo.size(), {}));
  // The timer is a child of the socket and dies with it; the position lives in a shared_ptr so
  // that each tick of the copied lambda advances the same counter.
  auto* relogio = new QTimer(socket_);
  auto posicao = std::make_shared<qsizetype>(0);
  QPointer<QTcpSocket> s = socket_;
  QObject::connect(relogio, &QTimer::timeout, socket_, [s, relogio, corpo, posicao] {
    if (*posicao >= corpo.size()) {
      relogio->stop();
      s->disconnectFromHost();
      return;
    }
    // One byte per tick: a 10-byte body at 100 ms takes about a second, and the eleventh tick
    // stops the timer and disconnects.
    s->write(corpo.mid((*posicao)++, 1));
  });
  relogio->start(intervaloMs);
}

void RespostaSimulada::fechar() {
  if (socket_) socket_->abort();
}

ServidorHttpSimulado::ServidorHttpSimulado(QObject* parent) : QObject(parent) {}

ServidorHttpSimulado::~ServidorHttpSimulado() = default;

// TLS is chosen by a non-empty certificate path alone; the key is read as RSA PEM and client
// certificates are not checked.
bool ServidorHttpSimulado::escutar(quint16 porta, const QString& certificado, const QString& chave) {
  if (!certificado.isEmpty()) {
    QFile c(certificado), k(chave);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) {
      erro_ = QStringLiteral("não foi possível ler o certificado ou a chave");
      return false;
    }
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificateChain(QSslCertificate::fromData(c.readAll(), QSsl::Pem));
    conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    // A PEM that does not parse leaves no local certificate or a null key, so bad files fail here
    // rather than at the first handshake.
    if (conf.localCertificate().isNull() || conf.privateKey().isNull()) {
      erro_ = QStringLiteral("certificado ou chave inválidos");
      return false;
    }
    auto* ssl = new QSslServer(this);
    ssl->setSslConfiguration(conf);
    servidor_ = ssl;
    tls_ = true;
  } else {
    servidor_ = new QTcpServer(this);
  }
  // Connected before listen so no early connection is missed; each pending socket is taken in turn
  // until none is left.
  connect(servidor_, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* s = servidor_->nextPendingConnection()) novaConexao(s);
  });
  // Only the loopback address is bound; porta 0 lets the system pick, which porta() reads back.
  if (!servidor_->listen(QHostAddress::LocalHost, porta)) {
    erro_ = servidor_->errorString();
    return false;
  }
  return true;
}

quint16 ServidorHttpSimulado::porta() const { return servidor_ ? servidor_->serverPort() : 0; }

QString ServidorHttpSimulado::url() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(porta());
}

void ServidorHttpSimulado::novaConexao(QTcpSocket* socket) {
  pendentes_.insert(socket, {});
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ler(socket); });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    pendentes_.remove(socket);
    socket->deleteLater();
  });
  // Bytes already waiting when the socket is handed over are read now instead of waiting for a
  // further readyRead.
  if (socket->bytesAvailable() > 0) ler(socket);
}

void ServidorHttpSimulado::ler(QTcpSocket* socket) {
  // After its one request is taken, further data on that socket is ignored.
  if (!pendentes_.contains(socket)) return;
  QByteArray& dados = pendentes_[socket];
  dados += socket->readAll();
  if (dados.size() > kRequisicaoMaxima) {
    socket->abort();
    return;
  }
  const std::optional<RequisicaoRecebida> r = requisicao(dados);
  if (!r) return;
  pendentes_.remove(socket);  // one request per connection: the rest is not read
  recebidas.append(*r);
  RespostaSimulada resposta(socket);
  // With no handler set, the answer is 404 "sem serviço"; a handler that returns 0 is logged as
  // "sem resposta".
  const int status = tratar ? tratar(*r, resposta) : (resposta.enviar(404, "text/plain", "sem serviço"), 404);
  Q_EMIT linha(QStringLiteral("%1 %2 -> %3 (%4 bytes recebidos)")
                   .arg(QString::fromLatin1(r->metodo), QString::fromUtf8(r->alvo), status ? QString::number(status) : QStringLiteral("sem resposta"))
                   .arg(r->corpo.size()));
}
