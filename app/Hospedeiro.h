#pragma once

#include <QStringList>
#include <QTextStream>

// The host program plays the ERP host: it opens the plant's database (creating the demo
// plant on first run), writes the session rows the module reads, loads the module's
// library, calls its three exports in the host's order and unloads it.
//   expedicao [--banco FILE] [--idioma 1|2|3] [--empresa N] [--usuario NAME] [--nao-modal]
// Returns the process exit code.
int executarHospedeiro(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);
