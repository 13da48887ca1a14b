#pragma once

#include <QString>

// The station's settings folder, where "PORT.INI" lives. The workstations kept it under
// their user's temporary folder; here it is the user's own configuration folder, created
// private to the user when missing, because a folder shared by every user (as /tmp is)
// would let another user plant the file the station reads and writes.
class PastaConfiguracoes {
 public:
  // The folder, with a trailing "/", created when missing.
  static QString caminho();
  // Replaces the folder for this process (technicians' tools and tests).
  static void definir(const QString& pasta);
  static QString arquivo(const QString& nome);
  static QString portIni() { return arquivo(QStringLiteral("PORT.INI")); }
};
