/*
 * A read-only, sequential device that serves the given bytes once from an advancing position. It
 * never rewinds after the first byte.
 */
#include "CorpoUnico.h"

#include <cstring>

CorpoUnico::CorpoUnico(QByteArray dados, QObject* parent) : QIODevice(parent), dados_(std::move(dados)) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 CorpoUnico::bytesAvailable() const { return dados_.size() - posicao_ + QIODevice::bytesAvailable(); }

bool CorpoUnico::atEnd() const { return posicao_ >= dados_.size(); }

// Succeeds only while nothing has been read; the position is never moved back.
bool CorpoUnico::reset() { return posicao_ == 0; }

qint64 CorpoUnico::readData(char* destino, qint64 maximo) {
  const qint64 n = std::min(maximo, dados_.size() - posicao_);
  if (n <= 0) return posicao_ >= dados_.size() ? -1 : 0;
  std::memcpy(destino, dados_.constData() + posicao_, static_cast<size_t>(n));
  posicao_ += n;
  return n;
}
