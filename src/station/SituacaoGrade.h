#pragma once

#include <QString>

// What colour a row of the station's grids takes, decided without a window: the operator
// tells at a glance what is left to load, what is under way, what is done, what a
// supervisor released and which client the tax authority restricts. The window turns
// each situation into its colour and shows the same legend.
namespace situacao_grade {

enum class Situacao { Padrao, Pendente, EmProcesso, Concluido, Liberado, Restricao };

// A client restricted at the tax authority: either of the order's situations is 'B'.
bool restrito(const QString& sefazExpedicao, const QString& sefazRemessa);

// An item of the current order: closed items are released (maroon) or done (green); open
// ones are under way once a box was shipped for them.
Situacao item(bool restrito, int expedido, double liberado, double temItemLote);
// An order row: the items' rule, except that a shipped and released order keeps the
// grid's own colour.
Situacao pedido(bool restrito, int expedido, double liberado, double temItemLote);
// A component of a composed item, by what was shipped of what was ordered.
Situacao componente(bool restrito, double pedido, double expedido);

// The legend under the grids, in its order.
QString legenda(Situacao s);

}  // namespace situacao_grade
