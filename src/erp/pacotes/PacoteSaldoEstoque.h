#pragma once

namespace erp::pacotes {

// TAVRO_MAT.PKG_SALDO_ESTOQUE: whether a box in stock may be sold yet.
class PacoteSaldoEstoque {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
