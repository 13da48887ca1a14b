#pragma once

namespace erp::pacotes {

// TAVRO.PKG_TAVRO and the stand-alone routines of schema TAVRO: the session's company,
// the user's record-window permissions and visible companies, the session formats, the
// replication switch, and SO_NUMERO.
class PacoteTavro {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
