#pragma once

#include <QList>

// Where the columns of a listing go across the page: side by side, in order; when one
// would end beyond a portrait page the listing turns to landscape, and a column that
// still does not fit is left out (the next ones are still tried).
struct DistribuicaoColunas {
  bool paisagem = false;
  QList<int> incluidas;  // indexes of the columns printed, in order
  QList<double> inicio;  // left edge of each printed column

  static DistribuicaoColunas calcular(const QList<double>& larguras, double larguraRetrato, double larguraPaisagem);
};
