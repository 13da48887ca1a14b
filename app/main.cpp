#include "Hospedeiro.h"
#include "VerboBalanca.h"
#include "VerboDb.h"
#include "VerboSimulador.h"
#include "base/AplicacaoExpedicao.h"
#include "erp/Rotinas.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("expedicao"));
  // The embedded database's server routines exist before any connection opens.
  erp::instalarRotinas();
  QTextStream saida(stdout);
  QTextStream erros(stderr);
  const QString verbo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (verbo == u"db") {
    QCoreApplication app(argc, argv);
    return verboDb(app.arguments().mid(2), saida, erros);
  }
  if (verbo == u"balanca") {
    QCoreApplication app(argc, argv);
    return verboBalanca(app.arguments().mid(2), saida, erros);
  }
  if (verbo == u"simulador") {
    QCoreApplication app(argc, argv);
    return verboSimulador(app.arguments().mid(2), saida, erros);
  }
  if (!verbo.isEmpty() && !verbo.startsWith(u"--")) {
    erros << "uso: expedicao [opções do hospedeiro] | db ... | balanca ... | simulador ...\n";
    return 2;
  }
  AplicacaoExpedicao app(argc, argv);
  return executarHospedeiro(app.arguments().mid(1), saida, erros);
}
