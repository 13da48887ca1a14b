#pragma once

#include "../Driver.h"

#include <memory>
#include <vector>

namespace db::embutido {

// A statement of the ERP dialect made ready for the embedded engine.
struct Traducao {
  enum class Tipo {
    Consulta,        // SELECT: sql, colunas
    Dml,             // INSERT / UPDATE / DELETE: sql
    Bloco,           // BEGIN ... END: passos, run atomically
    Chamada,         // a procedure call inside a block: sql is "SELECT routine(args)"
    Confirmar,       // COMMIT
    Desfazer,        // ROLLBACK
    Ddl,             // CREATE TABLE / INDEX, DROP ...: sql (ends any open transaction, as on the server)
    CriarSequencia,  // argumentos: name, start, increment
    RemoverSequencia,
    CriarVisao,      // argumentos: name, engine SQL, the view's text in the dialect
    RemoverVisao,    // argumentos: name
    Conta,           // argumentos: action (CRIAR, SENHA, BLOQUEAR, DESBLOQUEAR, REMOVER, PAPEL), name, password
    DefinirPapel,    // SET ROLE: argumentos: role, password
    AjusteRelogio,   // ALTER SYSTEM SET ERP_RELOGIO = seconds: argumentos: seconds
    Nada,            // accepted and without effect here (GRANT, COMMENT, ALTER SESSION ...)
  };

  Tipo tipo = Tipo::Nada;
  QString sql;
  QVector<Coluna> colunas;  // result columns when the translation could tell them
  std::vector<std::shared_ptr<const Traducao>> passos;
  QStringList argumentos;
  // Holds a password: never kept in the cache and never shown in a message.
  bool sigilosa = false;
  // Reads or writes a table of the plant's main file (DUAL aside).
  bool tocaPrincipal = true;
};

}  // namespace db::embutido
