#pragma once

#include "db/Error.h"

#include <QString>
#include <stdexcept>

// A service outside the plant did not do its part: it was unreachable, slow, refused the
// document or answered something the module cannot read. The message is the operator's,
// in Portuguese, and never carries a credential.
class FalhaIntegracao : public std::runtime_error {
 public:
  explicit FalhaIntegracao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
  const QString& mensagem() const { return mensagem_; }

 private:
  QString mensagem_;
};

// The message of any failure as the operator reads it: the service's, the database's, or
// the text of anything else.
inline QString mensagemDeFalha(const std::exception& e) {
  if (const auto* f = dynamic_cast<const FalhaIntegracao*>(&e)) return f->mensagem();
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->mensagem();
  return QString::fromUtf8(e.what());
}
