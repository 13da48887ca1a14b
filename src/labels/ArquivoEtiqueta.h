#pragma once

#include <QString>
#include <QStringList>

// The station's label file, "etiqueta.txt" in the station's settings folder beside
// PORT.INI: overwritten by every label and kept after sending, written as the
// workstations wrote text (Windows-1252, CR LF).
class ArquivoEtiqueta {
 public:
  static QString caminho();
  // Writes the lines; false when the file could not be written.
  static bool gravar(const QStringList& linhas);
  static void apagar();
};
