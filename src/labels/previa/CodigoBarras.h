#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A one-dimensional barcode as zint encodes it: its modules from left to right and the
// line printed under it.
struct CodigoBarras {
  enum class Tipo { Code128, Ean13, Intercalado2de5 };

  QList<bool> modulos;  // true: a bar
  QString texto;        // the human-readable line
  QString erro;         // why the data could not be encoded (no modules then)

  // The data as a label program's field carries it. Code 128 takes the printer's
  // subset invocations (">;", ">:", ">9", ">0" for ">"), drawn as zint's own
  // optimisation of the same data; EAN-13 takes twelve digits and computes its check
  // digit as the printer does; Interleaved 2 of 5 pads an odd length with a leading zero,
  // `digitoVerificador` adds its check digit.
  static CodigoBarras codificar(Tipo tipo, const QByteArray& dados, bool digitoVerificador = false);
};
