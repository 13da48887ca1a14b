#pragma once

#include <QString>

// 1-based substring as the plant's programs count positions: a position before the first
// character counts from the first, a length past the end stops at the end. The scale
// routines cut weights with it and the station cuts label codes with it.
QString copiar(const QString& texto, int posicao, int tamanho);
