#pragma once

#include <QStringList>

// The station's default printer as the workstations' text printer device knew it
// ("TSPRN"): the label's lines printed as text on a page, in a fixed-width font, through
// Qt's printing (the spooler's default queue). Needs a graphical application object
// (offscreen will do). Throws ErroImpressora.
class ImpressoraTexto {
 public:
  static void imprimir(const QStringList& linhas, const QString& titulo);
};
