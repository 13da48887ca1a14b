/*
 * For example, copiar("abcdef", 0, 3) clamps the start to 1 and gives "abc".
 */
#include "Texto.h"

QString copiar(const QString& texto, int posicao, int tamanho) {
  if (tamanho <= 0) return {};
  if (posicao < 1) posicao = 1;
  return texto.mid(posicao - 1, tamanho);
}
