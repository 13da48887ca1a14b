/*
 * Loads one code length's layout rows from the named statement and answers lookups on them.
 * paraTamanho fills the item list in the order the query returns the rows, item finds one value's
 * entry, and cortar uses that entry to cut the value out of a code.
 */
#include "LayoutCodigoBarras.h"

#include "db/Query.h"
#include "base/Texto.h"
#include "db/Sentencas.h"

#include <algorithm>

LayoutCodigoBarras LayoutCodigoBarras::paraTamanho(int campoChave) {
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("LayoutCodigoBarras"), QStringLiteral("Q_ParametoCodigoBarras")));
  q.paramByName(QStringLiteral("CAMPO_CHAVE")).setAsInteger(campoChave);
  q.open();
  LayoutCodigoBarras layout;
  for (q.first(); !q.eof(); q.next()) {
    // Rows are kept in query order, so a repeated column name resolves to its first row.
    layout.itens_.append(Item{q.fieldByName(QStringLiteral("COLUNA_RELACIONADA")).asString(),
                              static_cast<int>(q.fieldByName(QStringLiteral("POSICAO")).asInteger()),
                              static_cast<int>(q.fieldByName(QStringLiteral("QTD_DIGITOS")).asInteger())});
  }
  return layout;
}

LayoutCodigoBarras::Item LayoutCodigoBarras::item(const QString& coluna) const {
  const auto i = std::find_if(itens_.begin(), itens_.end(), [&](const Item& it) { return it.coluna == coluna; });
  // A missing name yields an Item with position 0 and 0 digits, which possui reads as absent.
  return i == itens_.end() ? Item{coluna} : *i;
}

QString LayoutCodigoBarras::cortar(const QString& codigo, const QString& coluna, int extras) const {
  const Item i = item(coluna);
  // Example: an entry at position 5 with 6 digits and extras 2 takes 8 characters starting at
  // position 5.
  return copiar(codigo, i.posicao, i.digitos + extras);
}
