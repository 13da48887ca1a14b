#pragma once

#include <QString>

// Where the devices find "PORT.INI": the station's settings folder (configuracao::
// pastaEstacao, in the user's own configuration folder). The workstations kept these files
// under their user's temporary folder; a folder shared by every user, as /tmp is, would
// let another user plant the file the station reads and writes, so it is not used.
class PastaConfiguracoes {
 public:
  // The folder, with a trailing "/", created when missing.
  static QString caminho();
  // Replaces the folder for this process (technicians' tools and tests).
  static void definir(const QString& pasta);
  static QString arquivo(const QString& nome);
  static QString portIni() { return arquivo(QStringLiteral("PORT.INI")); }
};
