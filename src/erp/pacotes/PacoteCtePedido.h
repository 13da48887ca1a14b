#pragma once

namespace erp::pacotes {

// TAVRO_FIS.PKG_CTE_PEDIDO: the balance of a freight-document order, in trips.
class PacoteCtePedido {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
