#pragma once

namespace erp::pacotes {

// TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting's pending inconsistencies of a
// session. The online accounting adds them while it refuses a document; GRAVA writes
// them to TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO for the user to see; ZERA forgets them.
class PacoteInconsistenciaContabil {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
