#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print spooler of the test's own: cupsd with its folders in a temporary folder,
// listening on a socket there, with raw queues whose device is a file (a small backend
// appends each job to it). CUPS_SERVER points this process and its children at it, so
// it must start before anything in the process speaks to a spooler. When cupsd or the
// client commands are not installed, disponivel() is false and motivo() says why.
class CupsPrivado {
 public:
  CupsPrivado();
  ~CupsPrivado();

  bool disponivel() const { return motivo_.isEmpty(); }
  const QString& motivo() const { return motivo_; }

  // A raw queue; its jobs are appended to the file returned.
  QString criarFila(const QString& nome, bool padrao = false);
  // What the queue's printer received, once it stopped growing; empty after esperaMs.
  QByteArray recebido(const QString& nome, int esperaMs = 10000) const;

 private:
  bool prepararPastas();
  bool executar(const QString& programa, const QStringList& argumentos);

  QTemporaryDir pasta_;
  QProcess cupsd_;
  QString motivo_;
};
