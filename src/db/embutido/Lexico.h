#pragma once

#include "Token.h"

namespace db::embutido {

// Splits a statement of the ERP dialect into tokens. String literals, quoted names,
// comments and bind names are read whole, so nothing inside them is ever rewritten.
// Throws db::Error on an unterminated literal, name or comment.
Tokens analisarLexico(const QString& sql);

// The names of the bind parameters of a statement, upper case, each once, in order.
QStringList parametrosDe(const QString& sql);

// A bind name as the engine reads it: '#', which the server allows inside a name and the
// engine does not, travels as a character no name of the dialect can hold.
QString nomeParaMotor(QString nome);
QString nomeDoMotor(QString nome);

}  // namespace db::embutido
