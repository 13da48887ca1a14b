#pragma once

namespace db {
class Database;
}

// What the connected user may do in record windows, as the ERP's package answers it
// (the module only reads it, on every opening).
struct Permissoes {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

  // Reads the flags on the given database, "Data_Base" by default.
  static Permissoes ler(db::Database* banco = nullptr);
};
