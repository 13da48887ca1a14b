// Builds the demo plant at the size of a large meat plant (1,000,000 labelled boxes, of
// which 200,000 shipped, on 5,000 manifests) and prints how long it took. Sizes may be
// given as arguments: caixas romaneios.

#include "db/Database.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream saida(stdout);
  erp::instalarRotinas();
  erp::OpcoesDemo opcoes;
  // Defaults to 1,000,000 boxes and 5,000 manifests; an argument that is not a number converts to
  // 0.
  opcoes.caixas = app.arguments().value(1, QStringLiteral("1000000")).toLongLong();
  opcoes.romaneios = app.arguments().value(2, QStringLiteral("5000")).toInt();
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  opcoes.hoje = QDate(2026, 3, 16);

  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("grande.db"));
  QElapsedTimer relogio;
  QMap<QString, qint64> etapas;
  QString etapa;
  // Each stage announced closes the previous one by adding its elapsed time under that stage's
  // name. A repeated name therefore adds to its earlier total.
  opcoes.progresso = [&](const QString& nova) {
    if (!etapa.isEmpty()) etapas[etapa] += relogio.elapsed();
    etapa = nova;
    relogio.restart();
  };
  QElapsedTimer total;
  total.start();
  relogio.start();
  erp::ResultadoDemo r;
  {
    db::Database banco;
    banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
    r = erp::criarDemo(banco, opcoes);
  }
  // The last stage announced has no successor to close it, so it is closed here.
  if (!etapa.isEmpty()) etapas[etapa] += relogio.elapsed();
  const double segundos = total.elapsed() / 1000.0;
  saida << "planta de demonstração: " << r.caixas << " caixas, " << r.expedidas << " expedidas, " << r.romaneios << " romaneios\n"
        << "tempo total: " << QString::number(segundos, 'f', 2) << " s ("
        << QString::number(r.caixas / segundos, 'f', 0) << " caixas/s)\n";
  // QMap iterates in order of stage name, not in the order the stages ran.
  for (auto it = etapas.constBegin(); it != etapas.constEnd(); ++it) {
    saida << "  " << it.key().leftJustified(12) << QString::number(it.value() / 1000.0, 'f', 2) << " s\n";
  }
  saida << "arquivo: " << QString::number(QFileInfo(arquivo).size() / 1048576.0, 'f', 1) << " MB\n";
  return 0;
}
