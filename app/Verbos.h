#pragma once

#include "Verbo.h"

#include <QList>

// Every verb of the program, the host program's own first and then by name. A verb's
// file adds itself with one line at namespace scope:
//   static const RegistroVerbo registro(verboEtiqueta);
// (The app's files form an object library, so no registration is dropped at link time.)
const QList<Verbo>& verbos();

class RegistroVerbo {
 public:
  explicit RegistroVerbo(Verbo (*verbo)());
};
