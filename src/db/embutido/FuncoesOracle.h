#pragma once

struct sqlite3;

namespace db::embutido {

class ConexaoEmbutida;

// Registers on a connection the functions that give the engine the ERP server's
// semantics (ora_*: NULL for empty texts, concatenation that ignores NULL, exact
// division, format models, the session's clock, user and sequences) and the server
// routines registered for the process.
void registrarFuncoesOracle(sqlite3* db, ConexaoEmbutida* conexao);

}  // namespace db::embutido
