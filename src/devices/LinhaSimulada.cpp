/*
 * Keeps at most one transport open at a time, either a pseudo-terminal or a loopback TCP server,
 * each owned through a unique pointer. Each abrir call closes the previous transport first.
 * Station data reaches recebido() from either transport, and escrever() sends to the
 * pseudo-terminal and to every connected TCP client.
 */
#include "LinhaSimulada.h"

#include <QHostAddress>

LinhaSimulada::LinhaSimulada(QObject* parent) : QObject(parent) {}

LinhaSimulada::~LinhaSimulada() { fechar(); }

bool LinhaSimulada::abrirPty(const QString& link) {
  fechar();
  auto pty = std::make_unique<Pseudoterminal>();
  if (!pty->aberto()) return false;
  // An empty link keeps the slave's own path. A failed link creation drops the new
  // pseudo-terminal, and since fechar() already ran, the line stays closed.
  if (!link.isEmpty() && !pty->criarLink(link)) return false;
  link_ = link;
  connect(pty.get(), &Pseudoterminal::recebido, this, &LinhaSimulada::recebido);
  pty_ = std::move(pty);
  return true;
}

bool LinhaSimulada::abrirTcp(quint16 porta) {
  fechar();
  auto servidor = std::make_unique<QTcpServer>();
  if (!servidor->listen(QHostAddress::LocalHost, porta)) return false;
  // serverPort() gives the port actually bound, so a request for port 0 reports the one the system
  // picked.
  porta_ = servidor->serverPort();
  connect(servidor.get(), &QTcpServer::newConnection, this, &LinhaSimulada::novaConexao);
  servidor_ = std::move(servidor);
  return true;
}

QString LinhaSimulada::endereco() const {
  if (pty_) return link_.isEmpty() ? pty_->caminhoEscravo() : link_;
  if (servidor_) return QStringLiteral("127.0.0.1:%1").arg(porta_);
  return {};
}

int LinhaSimulada::clientes() const {
  int n = 0;
  for (const auto& c : clientes_) n += (c && c->state() == QAbstractSocket::ConnectedState) ? 1 : 0;
  return n;
}

void LinhaSimulada::novaConexao() {
  // Drains every pending connection in one call, since one newConnection signal can stand for
  // several.
  while (QTcpSocket* s = servidor_->nextPendingConnection()) {
    connect(s, &QTcpSocket::readyRead, this, [this, s] { Q_EMIT recebido(s->readAll()); });
    // Sockets are held through QPointer, so one deleted after disconnecting reads as null and is
    // skipped by clientes(), escrever() and fechar().
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    clientes_.append(s);
    Q_EMIT clienteConectado();
  }
}

void LinhaSimulada::escrever(const QByteArray& dados) {
  if (pty_) pty_->escrever(dados);
  for (const auto& c : clientes_) {
    if (c && c->state() == QAbstractSocket::ConnectedState) c->write(dados);
  }
}

void LinhaSimulada::fechar() {
  pty_.reset();
  for (const auto& c : clientes_) {
    if (c) c->abort();
  }
  clientes_.clear();
  servidor_.reset();
}
