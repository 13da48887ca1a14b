#pragma once

#include <QString>
#include <stdexcept>

// A label its layout cannot make: a layout missing or inactive, a blank template, a
// query parameter nobody supplies, a placeholder left unfilled. The plant's data is at
// fault, not the program or the printer; what() is the text the operator reads.
class ErroEtiqueta : public std::runtime_error {
 public:
  explicit ErroEtiqueta(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
  const QString& mensagem() const { return mensagem_; }

 private:
  QString mensagem_;
};
