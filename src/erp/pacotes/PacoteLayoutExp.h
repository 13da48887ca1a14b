#pragma once

namespace erp::pacotes {

// TAVRO_VEN.PKG_LAYOUT_EXP: stamps the last use of a label layout.
class PacoteLayoutExp {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
