#pragma once

#include "ConsultasEstacao.h"
#include "Leitura.h"

class SessaoEstacao;

// An order item that names a destination market ships a box only when it traces back to
// its animal through the quarter weighing, and the animal meets the market: its slaughter
// lot is not disqualified, its origin is accepted (with the Chile classification of its
// side where asked), its carcass pH and maturation are within limits, its age fits the
// market's chronology and no anomaly disqualifies it. Messages of size 16, detailed.
class DestinoMercado {
 public:
  explicit DestinoMercado(SessaoEstacao& sessao);

  // `destino`: the item's destination market (null: nothing to check).
  void verificar(Leitura& l, const QVariant& destino);

 private:
  void ph(const QVariantMap& destino, const QList<QVariantMap>& phs, bool ue);
  void maturacao(const QVariantMap& destino, const QList<QVariantMap>& phs);

  SessaoEstacao& s_;
  ConsultasEstacao consultas_;
};
