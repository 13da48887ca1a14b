#include "FluxoGravacao.h"

#include "db/Database.h"
#include "db/Query.h"

namespace gravacao {

namespace {

// Runs the steps inside a transaction (one already open on the connection is used) and
// commits; on failure rolls back, lets the caller restore the table, and rethrows.
template <typename Passos, typename Restaurar>
void emTransacao(db::Query& tabela, Passos passos, Restaurar restaurar) {
  db::Database& banco = tabela.database();
  try {
    if (!banco.inTransaction()) banco.startTransaction();
    passos();
    if (banco.inTransaction()) banco.commit();
  } catch (...) {
    if (banco.inTransaction()) banco.rollback();
    try {
      restaurar();
    } catch (...) {
      // The first failure is the one the operator must see.
    }
    throw;
  }
  tabela.commitUpdates();
}

}  // namespace

void grava(db::Query& tabela, const GanchoCommit& onCommit) {
  emTransacao(
      tabela,
      [&] {
        tabela.post();
        tabela.applyUpdates();
        if (onCommit) onCommit(false);
      },
      [&] { tabela.edit(); });
}

void exclui(db::Query& tabela, const GanchoCommit& onCommit) {
  emTransacao(
      tabela,
      [&] {
        tabela.remove();
        tabela.applyUpdates();
        if (onCommit) onCommit(true);
      },
      [&] { tabela.cancelUpdates(); });
}

}  // namespace gravacao
