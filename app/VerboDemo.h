#pragma once

#include <QStringList>
#include <QTextStream>

// "expedicao db demo <file> [--caixas N] [--romaneios M] [--expedidas E] [--seed S]
//  [--etiquetas FILE] [--estacao NAME] [--impressora PORT] [--data dd/mm/yyyy]":
// builds the demo plant in a new database file and prints, once, the passwords it made.
// Returns the process exit code: 0 done, 1 the database refused, 2 bad arguments.
int verboDemo(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);
