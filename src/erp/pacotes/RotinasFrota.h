#pragma once

namespace erp::pacotes {

// Stand-alone routines of schema TAVRO_FRO.
class RotinasFrota {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
