#pragma once

#include "Database.h"

namespace db {

// A transaction on a connection that rolls back unless it was committed: whatever
// leaves the scope early (an error, a refusal) leaves the database as it was.
class Transacao {
 public:
  explicit Transacao(Database& banco) : banco_(banco) { banco_.startTransaction(); }
  ~Transacao() {
    if (confirmada_ || !banco_.inTransaction()) return;
    try {
      banco_.rollback();
    } catch (...) {
      // The failure that brought us here is the one to report.
    }
  }
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;

  void confirmar() {
    banco_.commit();
    confirmada_ = true;
  }

 private:
  Database& banco_;
  bool confirmada_ = false;
};

}  // namespace db
