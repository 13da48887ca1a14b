#pragma once

#include <QByteArray>
#include <QList>

// One command of a label program: its prefix ('^' or '~'), its two-letter name and the
// bytes up to the next command. "^A0N,30" is name "A", font '0' in `fonte`, parameters
// "N,30"; a field's data (^FD) keeps every byte, blanks included.
struct ComandoZpl {
  char prefixo = '^';
  QByteArray nome;
  char fonte = 0;  // ^A only
  QByteArray parametros;

  // The parameter at that position ("" when absent), separated by commas.
  QByteArray parametro(int posicao) const;
  // As a whole number; `padrao` when absent or not a number.
  int inteiro(int posicao, int padrao) const;
  double real(int posicao, double padrao) const;
};

// Reads a label program as the printer does: line breaks carry no meaning and are
// dropped; a command runs to the next '^' or '~'.
QList<ComandoZpl> lerComandosZpl(const QByteArray& programa);
