#include "LinhaDeComando.h"
#include "erp/Rotinas.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("expedicao"));
  // The embedded database's server routines exist before any connection opens.
  erp::instalarRotinas();
  return linhaDeComando::principal(argc, argv);
}
