#pragma once

#include <QStringList>
#include <QTextStream>

// The command line of "expedicao": finds the verb named by the first words, reads its
// options and arguments, answers --help and --version, reports bad input (exit 2) and
// runs the verb. Nothing is created or opened before the whole command line was read.
namespace linhaDeComando {

// The process's run. The application object (with the window system only for the host
// program) is made after the command line was read, so that --help, --version and bad
// input never need a display.
int principal(int& argc, char** argv);

// The same with an application object that already exists (tests, in-process runs);
// argumentos come without the program's name.
int executar(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);

}  // namespace linhaDeComando
