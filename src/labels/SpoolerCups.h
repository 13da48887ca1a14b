#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The machine's print spooler (CUPS), through its command-line client, so that the
// station speaks to whichever server CUPS_SERVER or the client's settings name. Every
// argument is passed apart, never through a shell.
class SpoolerCups {
 public:
  // The queues' names; empty when there is no spooler or it does not answer.
  static QStringList filas();
  // The default queue; empty when there is none.
  static QString filaPadrao();
  // The first queue whose name holds the part (letter case ignored), else the default.
  static QString filaContendo(const QString& parte);
  // Queues a raw job (the bytes reach the printer unchanged) under the given title.
  // Throws ErroImpressora.
  static void imprimirBruto(const QString& fila, const QByteArray& dados, const QString& titulo);

  static constexpr int kEsperaMs = 10000;
};
