/*
 * Splits a label program into commands and gives typed access to each command's comma-separated
 * parameters.
 */
#include "ComandosZpl.h"

QByteArray ComandoZpl::parametro(int posicao) const {
  const QList<QByteArray> partes = parametros.split(',');
  // Splits on every comma, so for "N,30" position 1 is "30" and position 2 is empty.
  return posicao < partes.size() ? partes[posicao].trimmed() : QByteArray();
}

int ComandoZpl::inteiro(int posicao, int padrao) const {
  bool ok = false;
  const int v = parametro(posicao).toInt(&ok);
  // An empty or absent parameter fails to parse, so it also yields padrao.
  return ok ? v : padrao;
}

double ComandoZpl::real(int posicao, double padrao) const {
  bool ok = false;
  const double v = parametro(posicao).toDouble(&ok);
  return ok ? v : padrao;
}

QList<ComandoZpl> lerComandosZpl(const QByteArray& programa) {
  QByteArray texto = programa;
  // Line breaks are dropped before scanning, so a command broken over lines reads as one command.
  texto.replace('\r', QByteArray()).replace('\n', QByteArray());
  QList<ComandoZpl> comandos;
  qsizetype k = 0;
  while (k < texto.size()) {
    const char c = texto[k];
    if (c != '^' && c != '~') {
      ++k;  // text outside any command is not printed
      continue;
    }
    qsizetype fim = k + 1;
    while (fim < texto.size() && texto[fim] != '^' && texto[fim] != '~') ++fim;
    ComandoZpl cmd;
    cmd.prefixo = c;
    // The body runs from just after the prefix to the next prefix or the end. For example,
    // "^FO10,20^FDX" gives FO with "10,20" and FD with "X".
    const QByteArray corpo = texto.mid(k + 1, fim - k - 1);
    // ^A names its font right after the letter: ^A0N, ^ADN (^A@ names a font file).
    if (c == '^' && corpo.size() >= 2 && (corpo[0] == 'A' || corpo[0] == 'a') && corpo[1] != '@') {
      cmd.nome = "A";
      // The font byte is kept as written, not uppercased.
      cmd.fonte = corpo[1];
      cmd.parametros = corpo.mid(2);
    } else {
      // The name is the first two bytes in upper case; a body shorter than two bytes gives a
      // shorter name.
      cmd.nome = corpo.left(2).toUpper();
      cmd.parametros = corpo.mid(2);
    }
    comandos.append(cmd);
    k = fim;
  }
  return comandos;
}
