#pragma once

namespace erp::pacotes {

// TAVRO_PCP.PKG_PALLET: dismantling a pallet.
class PacotePallet {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
