#pragma once

#include "ContextoEtiqueta.h"

// The hook-rack label: the production parameters' rack layout over its own query with
// the rack's id, sent through the station's queue.
class EtiquetaGancheira {
 public:
  explicit EtiquetaGancheira(const ContextoEtiqueta& contexto) : c_(contexto) {}

  // imprimeEtiquetaGancheira: false when a message ended it; Abort (after its error
  // box) when the layout could not be formatted.
  bool imprimeEtiquetaGancheira(double idGancheira);

 private:
  const ContextoEtiqueta& c_;
};
