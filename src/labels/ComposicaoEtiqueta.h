#pragma once

#include "Etiqueta.h"

#include <QString>
#include <optional>

// What a technician asks for: a box's label as the station builds it when the box is
// read in weighing mode, the same box with another layout, or the customer label of the
// box's order.
struct SolicitacaoEtiqueta {
  qint64 empresa = 1;
  QString caixa;
  std::optional<qint64> sequencialPedido;  // none: the order the box was shipped in, if any
  std::optional<qint64> layout;            // none: the product's
  bool cliente = false;
  int copias = 1;
  QString resolucao;  // of a ZPL template; empty: this station's
};

// Composes a box's label on the plant's data with no station open: the same builders,
// layouts and queries, the label file written beside PORT.INI as the station writes it,
// nothing sent, nothing marked as used. Throws ErroEtiqueta with the messages the
// station would have shown when the label cannot be made.
class ComposicaoEtiqueta {
 public:
  static Etiqueta compor(const SolicitacaoEtiqueta& s, const QString& porta);
};
