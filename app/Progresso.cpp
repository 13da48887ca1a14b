/*
 * Shows a job's progress on the error stream. The constructor decides once whether that stream is
 * a terminal. etapa starts a step, and avanco turns counts into a percentage. On a terminal,
 * desenhar redraws one line in place; anywhere else, plain lines are written. terminar ends an
 * open bar line, and the destructor calls it.
 */
#include "Progresso.h"

#include <QFile>
#include <unistd.h>

namespace {

constexpr int kLargura = 30;

bool ehTerminal(QTextStream& s) {
  // Only a stream over a QFile with an open descriptor can count as a terminal; a string or any
  // other device never does.
  const auto* arquivo = qobject_cast<QFile*>(s.device());
  return arquivo && arquivo->handle() >= 0 && ::isatty(arquivo->handle());
}

}  // namespace

Progresso::Progresso(QTextStream& erros, const QString& trabalho) : erros_(erros), trabalho_(trabalho), terminal_(ehTerminal(erros)) {
  relogio_.start();
}

Progresso::~Progresso() { terminar(); }

void Progresso::etapa(const QString& nome) {
  etapa_ = nome;
  porcento_ = -1;
  if (terminal_) {
    desenhar(0);
    return;
  }
  erros_ << trabalho_ << ": " << nome << " (" << QString::number(relogio_.elapsed() / 1000.0, 'f', 1) << " s)" << Qt::endl;
}

void Progresso::avanco(qint64 feitos, qint64 total) {
  if (total <= 0) return;
  // The percentage is integer and clamped to 0–100, and a repeated value draws nothing: 37 of 100
  // gives 37.
  const int porcento = static_cast<int>(std::clamp<qint64>(feitos * 100 / total, 0, 100));
  if (porcento == porcento_) return;
  const int antes = porcento_;
  porcento_ = porcento;
  if (terminal_) {
    desenhar(porcento);
  } else if (porcento / 10 != antes / 10 && porcento % 100 != 0) {
    erros_ << trabalho_ << ": " << etapa_ << ' ' << porcento << '%' << Qt::endl;
  }
}

void Progresso::terminar() {
  if (!aberta_) return;
  erros_ << Qt::endl;
  aberta_ = false;
}

void Progresso::desenhar(int porcento) {
  const int cheios = porcento * kLargura / 100;
  erros_ << '\r' << trabalho_ << " [" << QString(cheios, u'#') << QString(kLargura - cheios, u' ') << "] "
         << QString::number(porcento).rightJustified(3) << "% " << etapa_.leftJustified(12) << ' '
         << QString::number(relogio_.elapsed() / 1000.0, 'f', 0) << " s";
  erros_.flush();
  aberta_ = true;
}
