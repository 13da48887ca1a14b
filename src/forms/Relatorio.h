#pragma once

#include <QString>

class QPrinter;

// A report the preview shows and prints: it draws all its pages on the printer it is
// given, whether that is the preview's page viewer, a printer or a PDF file.
class Relatorio {
 public:
  virtual ~Relatorio() = default;
  virtual QString titulo() const = 0;
  // Sets the page (size, orientation, margins) before the pages are drawn.
  virtual void prepararPagina(QPrinter& impressora) = 0;
  virtual void imprimir(QPrinter& impressora) = 0;
};
