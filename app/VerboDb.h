#pragma once

#include <QStringList>
#include <QTextStream>

// "expedicao db ...": the technicians' door to the embedded database.
//   db init <file>                         an empty plant database
//   db demo <file> [options]               the demo plant (VerboDemo.h)
//   db sql <file> "<statement>"|- [:name=value ...] [--json] [--preparar] [--traducao]
// Returns the process exit code: 0 done, 1 the database refused, 2 bad arguments.
int verboDb(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);
