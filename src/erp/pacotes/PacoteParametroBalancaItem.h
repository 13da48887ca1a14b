#pragma once

namespace erp::pacotes {

// TAVRO_PCP.PKG_PARAMETRO_BALANCA_ITEM: stores the port on which a scale was found.
class PacoteParametroBalancaItem {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
