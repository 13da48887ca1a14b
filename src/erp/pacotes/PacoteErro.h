#pragma once

#include <QString>

namespace erp::pacotes {

// TAVRO.PKG_ERRO: turns the engine's raw error texts into messages an operator can
// read, in Portuguese.
class PacoteErro {
 public:
  static void registrar();
  // The readable message for a raw error text (every line of it).
  static QString mensagemErro(const QString& erro);
};

}  // namespace erp::pacotes
