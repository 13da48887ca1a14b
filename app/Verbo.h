#pragma once

// One verb of the command line ("expedicao db sql ...", "expedicao balanca ..."): its
// name, what it is for, its options and arguments, and the function that runs it.
// A new verb fills one of these in its own file and is listed once in Verbos.cpp; the
// command line does the rest the same way for every verb: --help and --version without
// a display, Portuguese messages for bad input, exit 0 done, 1 refused or failed, 2 bad
// input.
//
//   Verbo verboEtiqueta() {
//     return {QStringLiteral("etiqueta"), QStringLiteral("interpreta um código de etiqueta"),
//             {{{QStringLiteral("banco")}, QStringLiteral("o banco da planta"), QStringLiteral("ARQUIVO")}},
//             {{QStringLiteral("codigo"), QStringLiteral("o código lido")}},
//             [](Chamada& c) { c.saida << c.argumento(0) << '\n'; return 0; }};
//   }

#include "Chamada.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

struct Argumento {
  enum Quantidade { Obrigatorio, Opcional, Varios };  // Varios: any number, last only
  QString nome;
  QString descricao;
  Quantidade quantidade = Obrigatorio;
};

struct Verbo {
  QString nome;    // the words after "expedicao": "db sql"; empty for the host program itself
  QString resumo;  // one line, shown in the lists of verbs
  QList<QCommandLineOption> opcoes;
  QList<Argumento> argumentos;
  int (*executar)(Chamada& chamada) = nullptr;  // returns the exit code; may throw (Chamada.h)
  QString notas;          // further text at the end of the help, if any
  bool janelas = false;   // runs with the window system: makes it with Chamada::abrirJanelas()
};
