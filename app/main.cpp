#include "VerboDb.h"
#include "erp/Rotinas.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // The embedded database's server routines exist before any connection opens.
  erp::instalarRotinas();
  QTextStream saida(stdout);
  QTextStream erros(stderr);
  const QStringList argumentos = app.arguments().mid(1);
  if (argumentos.value(0) == u"db") return verboDb(argumentos.mid(1), saida, erros);
  erros << "uso: expedicao db ...\n";
  return 2;
}
