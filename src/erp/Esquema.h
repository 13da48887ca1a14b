#pragma once

#include <QStringList>

namespace db {
class Database;
}

// The ERP's database objects that the shipping module relies on, written as the ERP's
// DDL (Oracle types) and run through the dialect translation like any other statement.
namespace erp {

// Creates every schema object (tables, keys, indexes, views, sequences) on an empty
// embedded database and the plant's single configuration row: an empty plant.
void criarEsquema(db::Database& banco);

// The DDL statements in the order they run.
QStringList instrucoesDoEsquema();

// Splits a script into its statements at the ";" that end them (never inside a literal,
// a quoted name or a comment). Comments are dropped; empty statements are skipped.
QStringList separarInstrucoes(const QString& script);

// Makes the next value of a sequence ("TAVRO_PCP.SQ_LOTE_ENTRADA") be `proximo`, as a
// DBA does after loading rows with keys of their own.
void reiniciarSequencia(db::Database& banco, const QString& sequencia, qint64 proximo);

}  // namespace erp
