#pragma once

#include "Verbo.h"

#include <QString>

// The texts --help prints, one shape for every verb (help2man makes the manual pages
// from them, so the first line is the usage and options start with a dash).
namespace ajuda {

// "expedicao db sql [opções] <arquivo> <instrução> [<:nome=valor> ...]"
QString uso(const Verbo& verbo);
// The whole help of a verb; the host program's also lists every verb.
QString texto(const Verbo& verbo);
// The verbs under a first word ("db"), for "expedicao db --help" and a missing verb.
QString grupo(const QString& primeiraPalavra);
// Whether some verb's name starts with this word followed by another.
bool ehGrupo(const QString& primeiraPalavra);
// "expedicao 0.1.0"
QString versao();

}  // namespace ajuda
