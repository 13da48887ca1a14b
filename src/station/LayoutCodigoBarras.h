#pragma once

#include <QList>
#include <QString>

// How the plant lays out a box label of one length: which value (box number, plant,
// EAN, net weight, decimals, production date…) sits where. Nothing of a box label is
// fixed in the program; the layout table says it all, keyed by the code's length.
class LayoutCodigoBarras {
 public:
  struct Item {
    QString coluna;
    int posicao = 0;  // 1-based; 0 when the value is absent
    int digitos = 0;
  };

  // Every item of the layouts for codes of this length; empty when none is registered.
  static LayoutCodigoBarras paraTamanho(int campoChave);
  // The station's lookup of one value: the first item of that name for the length.
  static Item LocalizaParametros(const QString& coluna, double campoChave) {
    return paraTamanho(static_cast<int>(campoChave)).item(coluna);
  }

  // The first item of that name; position 0 and 0 digits when the layout lacks it.
  Item item(const QString& coluna) const;
  bool vazio() const { return itens_.isEmpty(); }
  // The layout places the value somewhere in the code.
  bool possui(const QString& coluna) const { return item(coluna).posicao > 0; }
  // The item's characters of the code, `extras` more than its digits (a position before
  // the first counts as the first; a short code gives what it has).
  QString cortar(const QString& codigo, const QString& coluna, int extras = 0) const;

 private:
  QList<Item> itens_;
};
