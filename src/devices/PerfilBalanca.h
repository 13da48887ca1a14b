#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QByteArray>
#include <QStringList>

// The frame layouts of the scale models the station knows, as parameter records and as
// frames: what a technician sets up for each model, what the simulator sends and what
// the monitor expects when no database says otherwise.
//   GENERICA  STX, stability ('E' stable, 'O' moving), blank, 7-character weight in
//             grams (blank-padded), " kg", CR LF; generic routine, 14 characters
//   TOLEDO    STX, '0', 'E' or 'O', blank, 6-digit weight in grams, ETX
//   DIGITRON  STX, 'S' stable or 'M' moving, 6-digit weight in grams, CR
//   LIDER     STX, 'E' stable or 'I' moving, blank, weight in kg with decimal comma
//             (8 characters, blank-padded), ETX
class PerfilBalanca {
 public:
  static QStringList modelos();
  static bool existe(const QString& modelo);
  // The parameter record a station would have for this model (a serial scale).
  static TParametrizacaoPeriferico parametros(const QString& modelo);
  // One frame of the model showing this weight.
  static QByteArray quadro(const QString& modelo, double peso, bool estavel);
};
