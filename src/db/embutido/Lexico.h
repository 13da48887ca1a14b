#pragma once

#include "Token.h"

namespace db::embutido {

// Splits a statement of the ERP dialect into tokens. String literals, quoted names,
// comments and bind names are read whole, so nothing inside them is ever rewritten.
// Throws db::Error on an unterminated literal, name or comment.
Tokens analisarLexico(const QString& sql);

// The names of the bind parameters of a statement, upper case, each once, in order.
QStringList parametrosDe(const QString& sql);

}  // namespace db::embutido
