#pragma once

#include "db/Database.h"

#include <memory>

class Chamada;

// The plant's database for a verb that works as a workstation of the module would: the
// alias "Data_Base" on the plant's file, as the workstation's user (a local session the
// operating system vouches for), with the session's company set. Credentials typed for
// an approval are checked against the same file.
class SessaoPlanta {
 public:
  // `usuario` empty: the station's settings, else EXPEDIDOR1 as the host program does.
  SessaoPlanta(const QString& arquivo, const QString& usuario, qint64 empresa);
  // The plant of a verb's --banco (required: bad input without it) and --empresa (1 when
  // not given), as the station's user.
  explicit SessaoPlanta(const Chamada& c);

  db::Database& banco() { return *banco_; }

 private:
  std::unique_ptr<db::Database> banco_;
};
