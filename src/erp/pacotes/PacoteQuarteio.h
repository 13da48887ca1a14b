#pragma once

namespace erp::pacotes {

// TAVRO_PCP.PKG_QUARTEIO: the quarters the ERP makes by itself when a carcass side is
// shipped by quarters, and their reversal.
class PacoteQuarteio {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
