/*
 * Carries the engine's message, failing statement and code; what() holds the message.
 */
#include "Error.h"

namespace db {

Error::Error(const QString& mensagem, const QString& sql, int codigo)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), sql_(sql), codigo_(codigo) {}

}  // namespace db
