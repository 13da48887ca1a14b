#pragma once

namespace erp::pacotes {

// TAVRO_VEN.PKG_PRODUTO and TAVRO_VEN.PESO_BRUTO_PRODUTO: what a product is made of and
// what its packages weigh.
class PacoteProduto {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
