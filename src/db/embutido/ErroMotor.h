#pragma once

#include "../Error.h"

struct sqlite3;

namespace db::embutido {

// What a failed statement was doing: the server names a missing parent on an insert and a
// remaining child on a delete, a NULL inserted and a NULL set by an update apart.
enum class Operacao { Outra, Insercao, Alteracao, Exclusao };
Operacao operacaoDe(const QString& sql);

// The engine's failure in the server's words: Portuguese, with the server's code where
// one exists ("ORA-00942: a tabela ou view não existe"); the engine's own English text
// never reaches the operator. A message that already carries a server code (raised by the
// engine's functions or the ERP's routines) goes on as it is.
Error erroDoMotor(sqlite3* db, const QString& sql, Operacao operacao = Operacao::Outra);
Error erroDoMotor(int codigo, const QString& mensagem, const QString& sql, Operacao operacao);

// The message of a session that waited for another station's write longer than its
// setting allows.
QString mensagemOcupado();

// The server's code at the start of a message ("ORA-01438: ..." gives 1438), or 0.
int codigoOra(const QString& mensagem);

}  // namespace db::embutido
