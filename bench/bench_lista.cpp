// The manifest list on a plant of 100,000 manifests: how long from asking for the window
// to its grid's first paint, and how long the refresh button takes. A plant file may be
// given as the argument (made with "expedicao db demo FILE --romaneios 100000"); without
// one a plant is built in a temporary folder first. Prints; fails on nothing.
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"
#include "forms/Grade.h"
#include "shipping/U_ExpedicaoNovo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "PrimeiraPintura.h"

namespace {

QTextStream saida(stdout);

using bench::PrimeiraPintura;

// The process's peak resident memory since zerarPico() (Linux: VmHWM, reset through clear_refs).
void zerarPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double picoMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n')) {
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

QString criarPlanta(const QTemporaryDir& pasta) {
  const QString arquivo = pasta.filePath(QStringLiteral("lista.db"));
  erp::OpcoesDemo opcoes;
  opcoes.romaneios = 100000;
  opcoes.caixas = 400000;
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  saida << "criando a planta (" << opcoes.romaneios << " romaneios) ...\n";
  saida.flush();
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarDemo(banco, opcoes);
  return arquivo;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  erp::instalarRotinas();
  OperadorRoteirizado operador;
  Operador::definir(&operador);
  QTemporaryDir pasta;
  const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : criarPlanta(pasta);

  db::Database banco(QStringLiteral("Data_Base"));
  banco.setParams({QStringLiteral("SERVER NAME=") + arquivo});
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, QStringLiteral("EXPEDIDOR1"), std::nullopt, false}));
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  db::Query total;
  total.setSql(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_VEN.ROMANEIO"));
  total.open();
  saida << "romaneios na planta: " << total.fieldByName(QStringLiteral("N")).asInteger() << '\n';

  QElapsedTimer t;
  t.start();
  TF_ExpedicaoNovo janela;
  PrimeiraPintura pintura;
  janela.DBGrid1->viewport()->installEventFilter(&pintura);
  janela.show();
  if (!pintura.pintou) QApplication::exec();
  const double primeira = double(t.nsecsElapsed()) / 1e6;
  saida << "linhas listadas (empresa 1, período e situações de abertura): " << janela.Q_Romaneio->recordCount() << '\n';
  saida << QStringLiteral("até a primeira pintura da grade: %1 ms (meta: < 500 ms)\n").arg(primeira, 0, 'f', 1);

  constexpr int kVezes = 3;
  t.restart();
  for (int k = 0; k < kVezes; ++k) janela.AtualizaRomaneio();
  saida << QStringLiteral("atualizar a lista: %1 ms\n").arg(double(t.nsecsElapsed()) / 1e6 / kVezes, 0, 'f', 1);

  // The statement alone, on a query no grid shows.
  db::Query so;
  so.setSql(janela.Q_Romaneio->sql());
  for (const QString& nome : {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL"),
                              QStringLiteral("PENDENTE"), QStringLiteral("PROCESSO"), QStringLiteral("CONCLUIDO")}) {
    so.paramByName(nome).setValue(janela.Q_Romaneio->paramByName(nome).value());
  }
  t.restart();
  for (int k = 0; k < kVezes; ++k) {
    so.close();
    so.open();
  }
  saida << QStringLiteral("a consulta da lista sem a grade: %1 ms\n").arg(double(t.nsecsElapsed()) / 1e6 / kVezes, 0, 'f', 1);

  // The worst an operator can ask for: every situation over the plant's whole history.
  // The grid reads the rows it shows; the peak memory is counted from here on.
  janela.cbConcluido->setChecked(true);
  janela.AdrockDateTimeEdit1->setText(QStringLiteral("01/01/2000"));
  zerarPico();
  t.restart();
  PrimeiraPintura outra;
  janela.DBGrid1->viewport()->installEventFilter(&outra);
  janela.AtualizaRomaneio();
  janela.DBGrid1->viewport()->update();
  if (!outra.pintou) QApplication::exec();
  const double historia = double(t.nsecsElapsed()) / 1e6;
  saida << QStringLiteral("a história inteira, todas as situações: primeira pintura em %1 ms (meta: ≤ 300 ms), "
                          "%2 linhas lidas, pico de %3 MB (meta: ≤ 150 MB)\n")
               .arg(historia, 0, 'f', 1)
               .arg(janela.Q_Romaneio->linhasLidas())
               .arg(picoMb(), 0, 'f', 1);
  t.restart();
  janela.DBGrid1->scrollToBottom();
  QCoreApplication::processEvents();
  saida << QStringLiteral("rolar até o fim da grade: %1 ms, %2 linhas lidas\n")
               .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1)
               .arg(janela.Q_Romaneio->linhasLidas());
  t.restart();
  const int todas = janela.Q_Romaneio->recordCount();
  saida << QStringLiteral("ler o resto (%1 linhas): %2 ms, pico de %3 MB\n")
               .arg(todas)
               .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1)
               .arg(picoMb(), 0, 'f', 1);

  Operador::definir(nullptr);
  return 0;
}
