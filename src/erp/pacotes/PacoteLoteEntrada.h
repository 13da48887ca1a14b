#pragma once

namespace erp::pacotes {

// TAVRO_PCP.PKG_LOTE_ENTRADA: the boxes FIFO campaigns hold back, and the booking of
// stock movements.
class PacoteLoteEntrada {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
