#pragma once

// A verb run in this process through the same command line as the program's.
#include "LinhaDeComando.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct ResultadoVerbo {
  int codigo;
  QString saida;
  QString erros;
};

inline ResultadoVerbo executarVerbo(const QStringList& argumentos) {
  QString saida, erros;
  QTextStream s(&saida), e(&erros);
  const int codigo = linhaDeComando::executar(argumentos, s, e);
  s.flush();
  e.flush();
  return {codigo, saida, erros};
}
