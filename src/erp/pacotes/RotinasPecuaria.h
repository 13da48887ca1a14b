#pragma once

namespace erp::pacotes {

// Stand-alone routines of schema TAVRO_PEC.
class RotinasPecuaria {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
