#pragma once

// What the parts of bench_db share: the output, raw statements on the engine's own
// connection, and a plant of boxes.
#include "db/embutido/ConexaoEmbutida.h"

#include <QTextStream>
#include <sqlite3.h>

namespace bench {

QTextStream& saida();
void bruto(sqlite3* db, const char* sql);
sqlite3_stmt* preparar(sqlite3* db, const QString& sql);
// Resident memory of the process, in kilobytes.
long memoriaKb();

// The cost of the server's decimal rules on a sum over `linhas` shipped boxes, against the
// engine's binary sum and against exact decimal arithmetic.
void somaDecimal(db::embutido::ConexaoEmbutida& c, int linhas);
// Two stations on one plant: how long one station's group read holds the plant's write
// lock, and how long the other station's single writes wait meanwhile.
void duasEstacoes(const QString& arquivo, int caixasPorGrupo);
// A shift of statements built with literals: memory as they go.
void turnoComLiterais(db::embutido::ConexaoEmbutida& c, int instrucoes);

}  // namespace bench
