#pragma once

namespace erp::pacotes {

// TAVRO_VEN.PKG_ROMANEIO: closing and reopening a manifest's shipping, and the text of
// its sales agents for the shipping report.
class PacoteRomaneio {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
