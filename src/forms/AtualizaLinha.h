#pragma once

#include <QString>

namespace db {
class Query;
}

// Refreshes the current row of a cached list query from the database (after a screen
// wrote it by other means), without storing anything: the row is read again through the
// list's first statement by its key, copied into the cache and the cache committed.
// False when the row is no longer there.
bool atualizaLinha(db::Query& tabela, const QString& sqlInicial, const QString& chaveUnica);
