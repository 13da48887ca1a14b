#include "Pseudoterminal.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

Pseudoterminal::Pseudoterminal(QObject* parent) : QObject(parent) {
  int escravo = -1;
  char nome[256] = {};
  termios modo{};
  cfmakeraw(&modo);
  if (::openpty(&mestre_, &escravo, nome, &modo, nullptr) != 0) {
    mestre_ = -1;
    return;
  }
  escravo_ = QString::fromLocal8Bit(nome);
  // Held open for the pair's whole life: with no slave open the master reads EIO
  // without end, and the path would vanish between two openings by the station.
  escravoMantido_ = escravo;
  ::fcntl(mestre_, F_SETFL, ::fcntl(mestre_, F_GETFL) | O_NONBLOCK);
  ::fcntl(mestre_, F_SETFD, FD_CLOEXEC);
  ::fcntl(escravo, F_SETFD, FD_CLOEXEC);
  notificador_ = std::make_unique<QSocketNotifier>(mestre_, QSocketNotifier::Read);
  connect(notificador_.get(), &QSocketNotifier::activated, this, &Pseudoterminal::ler);
}

Pseudoterminal::~Pseudoterminal() { fechar(); }

bool Pseudoterminal::criarLink(const QString& caminho) {
  QFile::remove(caminho);
  return QFile::link(escravo_, caminho);
}

bool Pseudoterminal::escrever(const QByteArray& dados) {
  if (mestre_ < 0) return false;
  qsizetype escrito = 0;
  while (escrito < dados.size()) {
    const ssize_t n = ::write(mestre_, dados.constData() + escrito, static_cast<size_t>(dados.size() - escrito));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    escrito += n;
  }
  return true;
}

void Pseudoterminal::ler() {
  char buffer[4096];
  const ssize_t n = ::read(mestre_, buffer, sizeof buffer);
  if (n > 0) {
    Q_EMIT recebido(QByteArray(buffer, static_cast<qsizetype>(n)));
  } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
    // EIO: nobody holds the slave open now. Wait for the next open instead of spinning.
    notificador_->setEnabled(false);
  }
}

void Pseudoterminal::fechar() {
  notificador_.reset();
  if (escravoMantido_ >= 0) ::close(escravoMantido_);
  escravoMantido_ = -1;
  if (mestre_ >= 0) ::close(mestre_);
  mestre_ = -1;
}
