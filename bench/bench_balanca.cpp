// Figures of the scale side (printed, never judged):
//  1. frames parsed per second by TBalanca alone (cutting and reading generic frames);
//  2. frames per second through the station's weighing side for each routine, packet
//     framing included, as the scale link delivers them;
//  3. time from the last byte of a stable frame written on a pseudo-terminal to the
//     weighing state changing (serial port, framing, routine, state), for each routine.
#include "devices/Balanca.h"
#include "devices/ConexaoBalanca.h"
#include "devices/PerfilBalanca.h"
#include "devices/PesagemBalanca.h"
#include "devices/Pseudoterminal.h"
#include "devices/SeparadorPacotes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "devices/PastaConfiguracoes.h"

namespace {

// Every figure of this program goes to standard output through this one stream, flushed at the end
// of main.
QTextStream saida(stdout);

// A stream of frames of one model, weights varying, cut in reads of `leitura` bytes.
QList<QByteArray> fluxo(const QString& modelo, int quadros, int leitura) {
  QByteArray tudo;
  // Weights step by 0.005 from 10.000 to 10.245, then repeat. One frame in seven (i = 0, 7, 14…)
  // is passed false instead of true.
  for (int i = 0; i < quadros; ++i) tudo += PerfilBalanca::quadro(modelo, 10 + (i % 50) * 0.005, i % 7 != 0);
  QList<QByteArray> leituras;
  // Chunks ignore frame boundaries, so a frame may span two reads, and the last chunk may be
  // short: 130 bytes give 64, 64 and 2.
  for (qsizetype p = 0; p < tudo.size(); p += leitura) leituras << tudo.mid(p, leitura);
  return leituras;
}

void tBalancaSozinha() {
  const int quadros = 500000;
  TBalanca b;
  PesagemBalanca::configurarBalanca(b, PerfilBalanca::parametros(QStringLiteral("GENERICA")));
  QStringList leituras;
  // Converted before the clock starts, so the figure holds parsing only.
  for (const QByteArray& l : fluxo(QStringLiteral("GENERICA"), quadros, 64)) leituras << QString::fromLatin1(l);
  QElapsedTimer t;
  t.start();
  int lidos = 0;
  double soma = 0;
  for (const QString& l : leituras) {
    // The chunk goes in once, then empty strings follow until no frame is left, so one read can
    // yield several frames or none.
    for (QString q = b.geraStringLeitura(l); !q.isEmpty(); q = b.geraStringLeitura({})) {
      b.processarString(q);
      // The weights are summed and printed, so every parsed value is used.
      soma += b.Peso();
      ++lidos;
    }
  }
  const double s = t.nsecsElapsed() / 1e9;
  saida << QStringLiteral("TBalanca (genérica, leituras de 64 bytes): %1 quadros em %2 s = %3 quadros/s (soma %4)\n")
               .arg(lidos)
               .arg(s, 0, 'f', 3)
               .arg(lidos / s, 0, 'f', 0)
               .arg(soma, 0, 'f', 1);
}

void rotinas() {
  const int quadros = 200000;
  for (const QString& m : PerfilBalanca::modelos()) {
    const TParametrizacaoPeriferico p = PerfilBalanca::parametros(m);
    PesagemBalanca pesagem;
    pesagem.setParametros(p);
    // The context and activation are set before any frame arrives, for each model alike.
    pesagem.contexto().produtoCarregado = true;
    pesagem.ativar();
    SeparadorPacotes pacotes;
    ConexaoBalanca::configurarPacotes(pacotes, p);
    int estados = 0;
    // Both objects live in this thread, so the lambda runs inside receber, and the timed loop
    // includes the routine as well as the framing.
    QObject::connect(&pacotes, &SeparadorPacotes::pacote, &pesagem,
                     [&](const QByteArray& b) { pesagem.tratarLeituraBalanca(QString::fromLatin1(b)); });
    QObject::connect(&pesagem, &PesagemBalanca::estadoAlterado, &pesagem, [&] { ++estados; });
    const QList<QByteArray> leituras = fluxo(m, quadros, 64);
    QElapsedTimer t;
    t.start();
    for (const QByteArray& l : leituras) pacotes.receber(l);
    const double s = t.nsecsElapsed() / 1e9;
    // The quadros figure is the number of frames generated, not a count of frames the routine
    // took.
    saida << QStringLiteral("%1: %2 quadros (%3 estados) em %4 s = %5 quadros/s\n")
                 .arg(m.leftJustified(9))
                 .arg(quadros)
                 .arg(estados)
                 .arg(s, 0, 'f', 3)
                 .arg(quadros / s, 0, 'f', 0);
  }
}

void latenciaPseudoterminal() {
  const int medidas = 1000;
  for (const QString& m : PerfilBalanca::modelos()) {
    Pseudoterminal pty;
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(m);
    // The scale is opened on the pseudo-terminal's slave side, while the bench writes to its
    // master.
    p.PortaComunicacao = pty.caminhoEscravo();
    PortaSerial porta(QStringLiteral("ComPortBalanca"));
    ConexaoBalanca conexao;
    conexao.setPortasBalanca({&porta});
    PesagemBalanca pesagem;
    pesagem.setParametros(p);
    pesagem.contexto().produtoCarregado = true;
    pesagem.ativar();
    QObject::connect(&conexao, &ConexaoBalanca::trecho, &pesagem, &PesagemBalanca::tratarLeituraBalanca);
    bool mudou = false;
    qint64 chegou = 0, processado = 0;
    QElapsedTimer t;
    // Splits the figure: the kernel's delivery to the port, then our framing and routine.
    QObject::connect(&porta, &Porta::recebido, &pesagem, [&] { chegou = t.nsecsElapsed(); });
    QObject::connect(&pesagem, &PesagemBalanca::estadoAlterado, &pesagem, [&] {
      mudou = true;
      processado = t.nsecsElapsed();
    });
    conexao.conectarBalanca(p, 0);
    QList<qint64> ns, nosso;
    for (int i = 0; i < medidas + 20; ++i) {
      // The weights cycle through 12, 13 and 14, so no frame repeats the one before it.
      const QByteArray q = PerfilBalanca::quadro(m, 12 + (i % 3), true);
      // All but the last byte is written, and 2 ms of event processing takes them in, so the clock
      // covers only the last byte's path.
      pty.escrever(q.left(q.size() - 1));
      QElapsedTimer espera;
      espera.start();
      while (espera.elapsed() < 2) QCoreApplication::processEvents();  // the frame's start is in
      // Cleared after the wait, so only a change that follows the last byte ends the loop below.
      mudou = false;
      t.start();
      pty.escrever(q.right(1));
      while (!mudou && t.elapsed() < 1000) QCoreApplication::processEvents();
      // 20 extra rounds run first and are not recorded, which leaves exactly `medidas` samples.
      if (i >= 20) {  // the first ones warm up
        ns << t.nsecsElapsed();
        nosso << processado - chegou;
      }
    }
    // Sorted, so with 1000 samples the median is index 500, p99 is index 990 and the maximum is
    // the last one.
    std::sort(ns.begin(), ns.end());
    std::sort(nosso.begin(), nosso.end());
    saida << QStringLiteral("%1: último byte no pseudo-terminal -> estado alterado: mediana %2 µs, p99 %3 µs, máx %4 µs\n")
                 .arg(m.leftJustified(9))
                 .arg(ns[ns.size() / 2] / 1000.0, 0, 'f', 1)
                 .arg(ns[ns.size() * 99 / 100] / 1000.0, 0, 'f', 1)
                 .arg(ns.last() / 1000.0, 0, 'f', 1);
    saida << QStringLiteral("%1  dos bytes recebidos pela porta ao estado: mediana %2 µs, p99 %3 µs\n")
                 .arg(QString(9, u' '))
                 .arg(nosso[nosso.size() / 2] / 1000.0, 0, 'f', 1)
                 .arg(nosso[nosso.size() * 99 / 100] / 1000.0, 0, 'f', 1);
    // Closed before this model's port and pseudo-terminal leave scope at the end of the iteration.
    conexao.fechar();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  QTemporaryDir pasta;
  // The configuration folder points into a temporary directory that QTemporaryDir removes when
  // main returns.
  PastaConfiguracoes::definir(pasta.path());
  tBalancaSozinha();
  rotinas();
  latenciaPseudoterminal();
  saida.flush();
  return 0;
}
