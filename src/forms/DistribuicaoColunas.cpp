/*
 * Lays the columns out left to right, each included one starting where the previous included one
 * ended.
 */
#include "DistribuicaoColunas.h"

DistribuicaoColunas DistribuicaoColunas::calcular(const QList<double>& larguras, double larguraRetrato, double larguraPaisagem) {
  DistribuicaoColunas d;
  double x = 0;
  for (int k = 0; k < larguras.size(); ++k) {
    const double fim = x + larguras[k];
    if (!d.paisagem && fim > larguraRetrato) d.paisagem = true;
    // With portrait 150 and landscape 250, widths 100, 100, 80 end at 100, 200 (turning
    // landscape), then 280, so the third is left out.
    if (fim > (d.paisagem ? larguraPaisagem : larguraRetrato)) continue;
    d.incluidas << k;
    d.inicio << x;
    x = fim;
  }
  return d;
}
