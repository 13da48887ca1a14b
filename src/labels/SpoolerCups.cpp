/*
 * Drives the CUPS command-line clients lpstat and lp through QProcess. Each call waits at most
 * kEsperaMs to start and again to finish. executar collects each run's outcome. filas and
 * filaPadrao parse lpstat's listing and return empty on any failure. imprimirBruto writes the
 * job's bytes to lp's standard input and turns each failure into ErroImpressora.
 */
#include "SpoolerCups.h"

#include "ErroImpressora.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Resposta {
  bool iniciou = false;
  int codigo = -1;
  QByteArray saida;
  QString erro;
};

// Runs the spooler's client with its messages in English, which is what is parsed.
Resposta executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {}) {
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // LC_ALL=C keeps lpstat's messages in English, so the "system default destination:" pattern
  // below matches.
  ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  p.setProcessEnvironment(ambiente);
  p.start(programa, argumentos);
  Resposta r;
  if (!p.waitForStarted(SpoolerCups::kEsperaMs)) {
    r.erro = p.errorString();
    return r;
  }
  r.iniciou = true;
  // The write channel is closed even with no input, so the client sees end of input instead of
  // waiting on it.
  if (!entrada.isEmpty()) p.write(entrada);
  p.closeWriteChannel();
  if (!p.waitForFinished(SpoolerCups::kEsperaMs)) {
    // After a timeout the process is killed and briefly reaped; iniciou stays true and codigo
    // stays -1.
    p.kill();
    p.waitForFinished(1000);
    r.erro = QStringLiteral("o spooler não respondeu em %1 s").arg(SpoolerCups::kEsperaMs / 1000);
    return r;
  }
  // A crash gives -1, which every caller treats as failure because it tests for 0.
  r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.saida = p.readAllStandardOutput();
  r.erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  return r;
}

}  // namespace

QStringList SpoolerCups::filas() {
  const Resposta r = executar(QStringLiteral("lpstat"), {QStringLiteral("-e")});
  // Any failure, a missing lpstat included, gives an empty list, so resolver's queue test fails
  // and the name falls to a file.
  if (r.codigo != 0) return {};
  QStringList nomes;
  // lpstat -e prints one queue name per line; blank lines are skipped.
  for (const QByteArray& linha : r.saida.split('\n')) {
    if (!linha.trimmed().isEmpty()) nomes << QString::fromLocal8Bit(linha.trimmed());
  }
  return nomes;
}

QString SpoolerCups::filaPadrao() {
  const Resposta r = executar(QStringLiteral("lpstat"), {QStringLiteral("-d")});
  if (r.codigo != 0) return {};
  static const QRegularExpression padrao(QStringLiteral("system default destination: (\\S+)"));
  const auto m = padrao.match(QString::fromLocal8Bit(r.saida));
  return m.hasMatch() ? m.captured(1) : QString();
}

QString SpoolerCups::filaContendo(const QString& parte) {
  for (const QString& fila : filas()) {
    if (fila.contains(parte, Qt::CaseInsensitive)) return fila;
  }
  // With no queue matching, the default is returned, which is empty when there is none.
  return filaPadrao();
}

void SpoolerCups::imprimirBruto(const QString& fila, const QByteArray& dados, const QString& titulo) {
  // An empty queue name is refused before lp is run.
  if (fila.isEmpty()) {
    throw ErroImpressora(ErroImpressora::Etapa::Abrir, fila, QStringLiteral("Nenhuma fila de impressão disponível no spooler"));
  }
  // "-o raw" passes the bytes unchanged, and each argument is its own process argument.
  const Resposta r = executar(QStringLiteral("lp"), {QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw"),
                                                     QStringLiteral("-t"), titulo},
                              dados);
  // A client that never started fails at the Abrir stage. A timeout or an error exit fails at the
  // Escrever stage, carrying the timeout text or lp's standard error.
  if (!r.iniciou) {
    throw ErroImpressora(ErroImpressora::Etapa::Abrir, fila, QStringLiteral("O spooler não pôde ser chamado"), r.erro);
  }
  if (r.codigo != 0) {
    throw ErroImpressora(ErroImpressora::Etapa::Escrever, fila, QStringLiteral("O spooler recusou o trabalho"), r.erro);
  }
}
