#pragma once

#include <functional>

namespace db {
class Query;
}

// The one way a record editor stores its record: post it, apply the cached updates and
// run the screen's hook inside one transaction, then commit. Any failure rolls the
// transaction back and leaves the record as the operator typed it, ready to be saved
// again; the error goes on to the caller.
namespace gravacao {

// The screen's hook, run after the updates are applied and before the commit; true
// while deleting. A hook that throws undoes everything.
using GanchoCommit = std::function<void(bool excluindo)>;

// Saves the current record; on failure the table is back in edit state.
void grava(db::Query& tabela, const GanchoCommit& onCommit);
// Deletes the current record; on failure the cached deletion is discarded.
void exclui(db::Query& tabela, const GanchoCommit& onCommit);

}  // namespace gravacao
