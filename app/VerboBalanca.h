#pragma once

#include <QStringList>
#include <QTextStream>

// "expedicao balanca ...": the scale monitor. Opens a scale as the station would and
// prints one line per frame: the raw frame (escaped), the weight, stable or not.
//   balanca --banco FILE --estacao NAME [--empresa N] [--item N]
//   balanca --porta /dev/ttyUSB0|COM3 [--baud 9600] [--rotina MODEL] [layout options]
//   balanca --tcp HOST:PORT [--rotina MODEL] [layout options]
//   balanca --arquivo FILE
// Ends on Ctrl+C (or after --quadros N frames). Returns 0, 1 when the scale cannot be
// opened or read, 2 for bad arguments.
int verboBalanca(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);

// A frame as text a person can read: control characters as \xNN, CR and LF as \r \n.
QString escaparQuadro(const QString& quadro);
