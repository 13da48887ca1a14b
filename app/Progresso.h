#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

// How far a long job is, on standard error: on a terminal one line redrawn as a bar;
// otherwise (a log, a pipe) a line per step and one at every tenth of a long step.
class Progresso {
 public:
  Progresso(QTextStream& erros, const QString& trabalho);
  ~Progresso();
  Progresso(const Progresso&) = delete;
  Progresso& operator=(const Progresso&) = delete;

  void etapa(const QString& nome);
  void avanco(qint64 feitos, qint64 total);
  // The job ended: the bar's line is closed.
  void terminar();

 private:
  void desenhar(int porcento);

  QTextStream& erros_;
  QString trabalho_;
  QString etapa_;
  bool terminal_ = false;
  bool aberta_ = false;  // a bar is drawn on the current line
  int porcento_ = -1;
  QElapsedTimer relogio_;
};
