/*
 * Holds one session on an embedded SQLite database that answers the ERP's statements. abrir opens
 * the main file, configures it (attaching a second file as AUTONOMO, creating the engine's tables,
 * joining the shared state of the file) and then checks the account. preparar translates text into
 * a ComandoEmbutido, which borrows prepared statements from a pool of lists per translated text.
 * Transactions use explicit BEGIN with a flag that lets antesDe take the write lock lazily.
 * executarEspecial handles what the engine cannot run itself; schema changes drop the dictionary
 * caches that tabela, esquema and sequencia fill lazily. Sequences draw numbers from blocks
 * reserved in a third file.
 */
#include "ConexaoEmbutida.h"

#include "../Datas.h"
#include "../Error.h"
#include "ComandoEmbutido.h"
#include "Emissor.h"
#include "ErroMotor.h"
#include "FuncoesOracle.h"
#include "Senhas.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db::embutido {

// What every session of one database file shares in this process: the sequence numbers
// reserved in blocks (as the server's CACHE 20) through a session of their own on a file
// of their own, so that a rollback never gives a number twice and no transaction of the
// station ever waits for a number, and the offset of the server's clock.
struct ArquivoBanco {
  // The canonical path, the key this state is registered under.
  QString caminho;
  // A connection of its own to the sequence file; closed with this state.
  sqlite3* sequencias = nullptr;
  // A block of reserved numbers: proximo is the next to hand out, restantes how many are left,
  // incremento the step between them.
  struct Bloco {
    qint64 proximo = 0;
    qint64 restantes = 0;
    qint64 incremento = 1;
  };
  // Keyed by the sequence's full name and shared by all sessions of the file in this process.
  // Numbers reserved but not handed out when the process ends are never given, because the file
  // has already moved past them.
  QHash<QString, Bloco> blocos;
  // Seconds agora adds to the local clock; read from MOTOR_AJUSTE when this state is built and
  // changed by AjusteRelogio.
  qint64 deslocamentoSegundos = 0;

  ~ArquivoBanco() {
    if (sequencias) sqlite3_close_v2(sequencias);
  }
};

namespace {

// Numbers reserved per visit to the sequence file.
constexpr int kBlocoSequencia = 20;

// Weak pointers: the shared state lives while some session holds it; after the last one goes,
// lock() yields null and the next open builds it afresh. Only configurar reads or writes the
// registry, under its mutex.
QHash<QString, std::weak_ptr<ArquivoBanco>>& arquivosAbertos() {
  static QHash<QString, std::weak_ptr<ArquivoBanco>> a;
  return a;
}

// The companion files are named by a suffix on the main file's path.
QString caminhoAutonomo(const QString& principal) { return principal + QStringLiteral("-autonomo"); }
QString caminhoSequencias(const QString& principal) { return principal + QStringLiteral("-sequencias"); }

// Every statement is guarded so running the script again changes nothing: DUAL gets its single row
// only while it is empty.
const char* const kTabelasMotor = R"(
CREATE TABLE IF NOT EXISTS main."DUAL" ("DUMMY" VARCHAR2(1));
INSERT INTO main."DUAL" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM main."DUAL");
CREATE TABLE IF NOT EXISTS main.MOTOR_CONTA (USUARIO TEXT PRIMARY KEY, UID INTEGER NOT NULL,
  RESUMO BLOB NOT NULL, BLOQUEADA INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS main.MOTOR_PAPEL (NOME TEXT PRIMARY KEY, RESUMO BLOB);
CREATE TABLE IF NOT EXISTS main.MOTOR_AJUSTE (CHAVE TEXT PRIMARY KEY, VALOR);
)";

// The types of the columns of each view, as the translation worked them out.
const char* const kTabelaVisoes = "CREATE TABLE IF NOT EXISTS main.MOTOR_VISAO (NOME TEXT PRIMARY KEY, TIPOS TEXT)";

// Doubles each quote inside: O'X becomes 'O''X'.
QString literalSql(QString texto) { return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\''; }

// The sequence file journals in WAL with full sync so a reserved block is on disk before its
// numbers are used.
const char* const kTabelaSequencias = R"(
PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;
CREATE TABLE IF NOT EXISTS MOTOR_SEQUENCIA (NOME TEXT PRIMARY KEY, PROXIMO INTEGER NOT NULL, INCREMENTO INTEGER NOT NULL);
)";

sqlite3* abrirArquivo(const QString& caminho, bool criar, int esperaMs) {
  sqlite3* db = nullptr;
  // NOMUTEX leaves out the engine's own locking of the handle, so a handle must be used by one
  // thread at a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (criar ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags, nullptr);
  // The engine may return a handle even when opening fails; it is read for the message and closed,
  // and closing a null handle does nothing.
  if (rc != SQLITE_OK) {
    const Error e = erroDoMotor(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(), {}, Operacao::Outra);
    sqlite3_close_v2(db);
    throw Error(e.mensagem() + QStringLiteral(" (%1)").arg(caminho), {}, e.codigo());
  }
  // Extended codes let the callers tell SQLITE_CONSTRAINT_PRIMARYKEY from other constraint
  // failures.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, esperaMs);
  return db;
}

void executarBruto(sqlite3* db, const char* sql) {
  // sqlite3_exec runs every statement of a text separated by semicolons.
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    const QString texto = QString::fromUtf8(sql);
    throw erroDoMotor(db, texto, operacaoDe(texto));
  }
}

}  // namespace

std::shared_ptr<ConexaoEmbutida> ConexaoEmbutida::abrir(const Opcoes& opcoes) {
  std::shared_ptr<ConexaoEmbutida> c(new ConexaoEmbutida());
  const QFileInfo info(opcoes.arquivo);
  // A missing file without criar fails before anything is created, since the file is opened
  // without SQLITE_OPEN_CREATE.
  const bool novo = !info.exists();
  if (novo && !opcoes.criar) throw Error(QStringLiteral("Banco de dados não encontrado: %1").arg(opcoes.arquivo));
  c->db_ = abrirArquivo(opcoes.arquivo, opcoes.criar, opcoes.esperaMs);
  // Configuration comes first because it creates MOTOR_CONTA, which autenticar reads; the session
  // is registered only once both succeed.
  c->configurar(opcoes, novo);
  c->autenticar(opcoes);
  registrarSessao(c);
  return c;
}

QStringList ConexaoEmbutida::arquivos(const QString& principal) {
  const QString absoluto = QFileInfo(principal).absoluteFilePath();
  // The three files of one database, by absolute path: main, autonomous and sequences.
  return {absoluto, caminhoAutonomo(absoluto), caminhoSequencias(absoluto)};
}

ConexaoEmbutida::~ConexaoEmbutida() {
  // The pooled statements are let go before the handle closes.
  stmts_.limpar();
  if (db_) sqlite3_close_v2(db_);
}

void ConexaoEmbutida::finalizarTodos(std::vector<sqlite3_stmt*>& lista) {
  for (sqlite3_stmt* s : lista) sqlite3_finalize(s);
  lista.clear();
}

void ConexaoEmbutida::configurar(const Opcoes& opcoes, bool novo) {
  // Double-quoted names are names: a mistyped column must fail, not become a text.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // case_sensitive_like makes LIKE tell upper from lower case.
  executarBruto(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"
                     " PRAGMA case_sensitive_like=ON;");
  // A plant's database runs to hundreds of megabytes and the lists read much of it on
  // every refresh: map the file instead of copying its pages into each connection, and
  // keep more of them at hand than the engine's two megabytes.
  executarBruto(db_, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-32768; PRAGMA temp_store=MEMORY;");
  const QString autonomo = caminhoAutonomo(QFileInfo(opcoes.arquivo).absoluteFilePath());
  {
    sqlite3_stmt* s = nullptr;
    // The path is bound as a parameter, so quotes in it need no escaping; ATTACH creates the file
    // when it is missing.
    sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS AUTONOMO", -1, &s, nullptr);
    const QByteArray caminho = autonomo.toUtf8();
    sqlite3_bind_text(s, 1, caminho.constData(), static_cast<int>(caminho.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) falhar(QStringLiteral("ATTACH"));
  }
  // Journal mode and sync are set per database, so the attached one needs its own.
  executarBruto(db_, "PRAGMA AUTONOMO.journal_mode=WAL; PRAGMA AUTONOMO.synchronous=FULL;");
  // The script only creates what is missing, so running it on an existing file with criar set is
  // harmless.
  if (novo || opcoes.criar) executarBruto(db_, kTabelasMotor);

  // The canonical path makes different spellings of one file share one state; it can be taken here
  // because the file now exists. The mutex guards both the lookup and the building of a new state.
  const QString chave = QFileInfo(opcoes.arquivo).canonicalFilePath();
  static QMutex trava;
  QMutexLocker travado(&trava);
  arquivo_ = arquivosAbertos().value(chave).lock();
  if (!arquivo_) {
    arquivo_ = std::make_shared<ArquivoBanco>();
    arquivo_->caminho = chave;
    arquivo_->sequencias = abrirArquivo(caminhoSequencias(QFileInfo(opcoes.arquivo).absoluteFilePath()), true, opcoes.esperaMs);
    executarBruto(arquivo_->sequencias, kTabelaSequencias);
    sqlite3_stmt* s = nullptr;
    // The clock offset is read only when the state is first built; with no row it stays 0, and
    // later sessions reuse the value.
    if (sqlite3_prepare_v2(db_, "SELECT VALOR FROM main.MOTOR_AJUSTE WHERE CHAVE = 'RELOGIO'", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      arquivo_->deslocamentoSegundos = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    arquivosAbertos().insert(chave, arquivo_);
  }
  registrarFuncoesOracle(db_, this);
}

void ConexaoEmbutida::autenticar(const Opcoes& opcoes) {
  // The user is trimmed and upper-cased, and an empty one becomes SYSTEM.
  usuario_ = opcoes.usuario.trimmed().toUpper();
  if (usuario_.isEmpty()) usuario_ = QStringLiteral("SYSTEM");
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_, "SELECT UID, RESUMO, BLOQUEADA FROM main.MOTOR_CONTA WHERE USUARIO = ?1", -1, &s, nullptr);
  const QByteArray u = usuario_.toUtf8();
  sqlite3_bind_text(s, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
  bool existe = false;
  // With no password given the session is accepted without reading the account's digest or lock;
  // uid_ is set only when the account exists.
  bool aceita = !opcoes.senha.has_value();
  if (sqlite3_step(s) == SQLITE_ROW) {
    existe = true;
    uid_ = sqlite3_column_int64(s, 0);
    const QByteArray resumo(static_cast<const char*>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1));
    const bool bloqueada = sqlite3_column_int(s, 2) != 0;
    if (opcoes.senha.has_value()) aceita = !bloqueada && senhas::confere(*opcoes.senha, resumo);
  }
  sqlite3_finalize(s);
  // A wrong password, an unknown user and a locked account get the same answer.
  if (!aceita || (opcoes.senha.has_value() && !existe)) {
    throw Error(QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado"), {}, 1017);
  }
}

const QString& ConexaoEmbutida::arquivo() const { return arquivo_->caminho; }

double ConexaoEmbutida::agora() const {
  // Local time plus the file's offset, cut to whole seconds before becoming a day number.
  QDateTime agora = QDateTime::currentDateTime().addSecs(arquivo_->deslocamentoSegundos);
  agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
  return datas::paraDias(agora);
}

// ---------------------------------------------------------------- statements

std::unique_ptr<Comando> ConexaoEmbutida::preparar(const QString& sql) {
  // The translator may reuse an earlier translation of the same text until esquecerCatalogo clears
  // it. shared_from_this needs the session owned by a shared_ptr, as abrir does.
  std::shared_ptr<const Traducao> t = tradutor_.traduzir(sql);
  return std::make_unique<ComandoEmbutido>(shared_from_this(), sql, std::move(t));
}

sqlite3_stmt* ConexaoEmbutida::obterStmt(const QString& sql, const QString& original) {
  // The pool is keyed by the translated text; a list left empty means every copy is lent out, so a
  // new statement is prepared.
  if (auto* lista = stmts_.achar(sql); lista && !lista->empty()) {
    sqlite3_stmt* s = lista->back();
    lista->pop_back();
    return s;
  }
  sqlite3_stmt* s = nullptr;
  const QByteArray texto = sql.toUtf8();
  // SQLITE_PREPARE_PERSISTENT hints to the engine that the statement will be kept and reused. A
  // failure reports the text the caller wrote, not the translation.
  if (sqlite3_prepare_v3(db_, texto.constData(), static_cast<int>(texto.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(s);
    falhar(original);
  }
  return s;
}

void ConexaoEmbutida::devolverStmt(const QString& sql, sqlite3_stmt* stmt) {
  if (!stmt) return;
  // Reset and cleared bindings leave no rows or values for the next borrower.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // obter may push the least recently used text out of the pool. At most four copies of one text
  // are kept; a fifth is finalized.
  auto& lista = stmts_.obter(sql);
  if (lista.size() < 4) {
    lista.push_back(stmt);
  } else {
    sqlite3_finalize(stmt);
  }
}

void ConexaoEmbutida::exec(const char* sql) { executarBruto(db_, sql); }

void ConexaoEmbutida::falhar(const QString& sql) const { throw erroDoMotor(db_, sql, operacaoDe(sql)); }

// ---------------------------------------------------------------- transactions

void ConexaoEmbutida::iniciarTransacao() {
  // Transactions do not nest on one session.
  if (emTransacao()) throw Error(QStringLiteral("Já existe uma transação ativa nesta conexão"));
  exec("BEGIN");
  // BEGIN takes no lock yet; the flag tells antesDe to take the write lock at the first statement
  // on the main tables.
  escritaPendente_ = true;
}

// A transaction takes the plant's write lock before its first statement on the plant's
// tables: a station that waits for another's write waits there, within its setting, and
// never finds halfway through its work that another station changed what it read. The
// integration log's file is not the plant's: a session that writes only the log never
// waits for a station's transaction.
void ConexaoEmbutida::antesDe(const Traducao& t) {
  // Does nothing outside a transaction, once the lock is held, or for a statement that touches
  // only other files.
  if (!escritaPendente_ || !t.tocaPrincipal || !emTransacao()) return;
  // The UPDATE changes no row but opens a write transaction on main, waiting for another writer
  // within the busy timeout; clearing the flag keeps later statements from repeating it.
  exec(R"(UPDATE main."DUAL" SET "DUMMY" = "DUMMY" WHERE 0)");
  escritaPendente_ = false;
}

void ConexaoEmbutida::confirmar() {
  // The flag is cleared even with no transaction open, and COMMIT is sent only when one is.
  escritaPendente_ = false;
  if (emTransacao()) exec("COMMIT");
}

void ConexaoEmbutida::desfazer() {
  escritaPendente_ = false;
  if (emTransacao()) exec("ROLLBACK");
}

// Autocommit off means a transaction is open, whether started by iniciarTransacao or by a block.
bool ConexaoEmbutida::emTransacao() const { return sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- statements the connection carries out

void ConexaoEmbutida::executarEspecial(const Traducao& t, const QString& original) {
  // Error messages carry the statement with its password removed when the translation is marked
  // sigilosa.
  const QString semSenha = t.sigilosa ? Tradutor::semSenha(original) : original;
  auto ddl = [&](const QString& sql) {
    // On the server a DDL statement commits the open transaction first.
    confirmar();
    try {
      // The dictionary is forgotten only after the statement succeeds; a failure is raised again
      // with the masked text.
      executarBruto(db_, sql.toUtf8().constData());
    } catch (const Error& e) {
      throw Error(e.mensagem(), semSenha, e.codigo());
    }
    esquecerCatalogo();
  };
  switch (t.tipo) {
    case Traducao::Tipo::Confirmar:
      confirmar();
      return;
    case Traducao::Tipo::Desfazer:
      desfazer();
      return;
    case Traducao::Tipo::Ddl:
      ddl(t.sql);
      return;
    case Traducao::Tipo::CriarVisao: {
      // argumentos holds the view's name at 0, its query at 1 and, at 3, a comma list of column
      // names, empty when none were given.
      const QString nome = t.argumentos[0];
      QString colunas;
      if (!t.argumentos[3].isEmpty()) {
        QStringList nomes;
        for (const QString& c : t.argumentos[3].split(u',')) nomes << Emissor::aspas(c);
        colunas = u'(' + nomes.join(QStringLiteral(", ")) + u')';
      }
      // The types the translation worked out are kept in MOTOR_VISAO, created on demand, so
      // tiposDaVisao can restore them for columns with no declared type.
      QStringList tipos;
      for (const Coluna& c : t.colunas) tipos << QString::fromLatin1(nomeTipo(c.tipo));
      // DROP VIEW IF EXISTS before CREATE VIEW replaces a view of the same name.
      ddl(QStringLiteral("DROP VIEW IF EXISTS main.") + Emissor::aspas(nome) + QStringLiteral("; CREATE VIEW main.") +
          Emissor::aspas(nome) + colunas + QStringLiteral(" AS ") + t.argumentos[1] + QStringLiteral("; ") +
          QString::fromLatin1(kTabelaVisoes) + QStringLiteral("; INSERT OR REPLACE INTO main.MOTOR_VISAO VALUES (") +
          literalSql(nome) + QStringLiteral(", ") + literalSql(tipos.join(u',')) + u')');
      return;
    }
    case Traducao::Tipo::RemoverVisao:
      // Without IF EXISTS, dropping a missing view fails and MOTOR_VISAO keeps its row.
      ddl(QStringLiteral("DROP VIEW main.") + Emissor::aspas(t.argumentos[0]) + QStringLiteral("; ") +
          QString::fromLatin1(kTabelaVisoes) + QStringLiteral("; DELETE FROM main.MOTOR_VISAO WHERE NOME = ") +
          literalSql(t.argumentos[0]));
      return;
    case Traducao::Tipo::CriarSequencia: {
      // Like DDL, creating a sequence commits the open transaction first. argumentos holds the
      // full name, the first value and the increment.
      confirmar();
      const QByteArray nome = t.argumentos[0].toUtf8();
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(arquivo_->sequencias, "INSERT INTO MOTOR_SEQUENCIA (NOME, PROXIMO, INCREMENTO) VALUES (?1, ?2, ?3)",
                         -1, &s, nullptr);
      sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, t.argumentos[1].toLongLong());
      sqlite3_bind_int64(s, 3, t.argumentos[2].toLongLong());
      const int rc = sqlite3_step(s);
      sqlite3_finalize(s);
      // A name already present breaks the primary key and is reported with the server's code 955.
      if (rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        throw Error(QStringLiteral("ORA-00955: o nome %1 já é usado por um objeto existente").arg(t.argumentos[0]), original);
      }
      if (rc != SQLITE_DONE) throw erroDoMotor(arquivo_->sequencias, original);
      esquecerCatalogo();
      return;
    }
    case Traducao::Tipo::RemoverSequencia: {
      // The shared block is dropped too, so no session of the file hands out more numbers from it;
      // a missing sequence deletes nothing and raises no error.
      confirmar();
      const QByteArray nome = t.argumentos[0].toUtf8();
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(arquivo_->sequencias, "DELETE FROM MOTOR_SEQUENCIA WHERE NOME = ?1", -1, &s, nullptr);
      sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
      sqlite3_step(s);
      sqlite3_finalize(s);
      arquivo_->blocos.remove(t.argumentos[0]);
      esquecerCatalogo();
      return;
    }
    case Traducao::Tipo::Conta:
      try {
        // The arguments may carry a password, so errors are raised again with the masked text.
        conta(t.argumentos);
      } catch (const Error& e) {
        throw Error(e.mensagem(), semSenha, e.codigo());
      }
      return;
    case Traducao::Tipo::DefinirPapel:
      try {
        definirPapel(t.argumentos);
      } catch (const Error& e) {
        throw Error(e.mensagem(), semSenha, e.codigo());
      }
      return;
    case Traducao::Tipo::AjusteRelogio: {
      // Stored in MOTOR_AJUSTE for later opens and applied at once to every session of the file
      // through the shared state.
      const qint64 segundos = t.argumentos[0].toLongLong();
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO main.MOTOR_AJUSTE (CHAVE, VALOR) VALUES ('RELOGIO', ?1)", -1, &s, nullptr);
      sqlite3_bind_int64(s, 1, segundos);
      const int rc = sqlite3_step(s);
      sqlite3_finalize(s);
      if (rc != SQLITE_DONE) falhar(original);
      arquivo_->deslocamentoSegundos = segundos;
      return;
    }
    case Traducao::Tipo::Nada:
      return;
    default:
      throw Error(QStringLiteral("Instrução não executável"), original);
  }
}

void ConexaoEmbutida::conta(const QStringList& a) {
  // a holds the action, the name, a password and an optional follow-up action.
  const QString acao = a[0];
  const QByteArray nome = a[1].toUtf8();
  // Binds the name to ?1 and, only when the statement has a second parameter, the digest to ?2;
  // returns the rows changed, and reports a duplicate name with code 1920.
  auto rodar = [&](const char* sql, const QByteArray& resumo = {}) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) falhar(QString());
    sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(s) >= 2) {
      sqlite3_bind_blob(s, 2, resumo.constData(), static_cast<int>(resumo.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(s);
    const int alteradas = sqlite3_changes(db_);
    sqlite3_finalize(s);
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY) throw Error(QStringLiteral("ORA-01920: o nome %1 já existe").arg(a[1]), {}, 1920);
    if (rc != SQLITE_DONE) falhar(QString());
    return alteradas;
  };
  // Starts at 1 so PAPEL, whose INSERT OR REPLACE cannot miss, and any unknown action are never
  // reported missing.
  int alteradas = 1;
  if (acao == u"CRIAR") {
    // The first account of an empty table gets UID 101: coalesce(NULL, 100) + 1.
    alteradas = rodar("INSERT INTO main.MOTOR_CONTA (USUARIO, UID, RESUMO) VALUES (?1, "
                      "(SELECT coalesce(max(UID), 100) + 1 FROM main.MOTOR_CONTA), ?2)",
                      senhas::resumir(a[2]));
  } else if (acao == u"SENHA") {
    alteradas = rodar("UPDATE main.MOTOR_CONTA SET RESUMO = ?2 WHERE USUARIO = ?1", senhas::resumir(a[2]));
  } else if (acao == u"BLOQUEAR") {
    alteradas = rodar("UPDATE main.MOTOR_CONTA SET BLOQUEADA = 1 WHERE USUARIO = ?1");
  } else if (acao == u"DESBLOQUEAR") {
    alteradas = rodar("UPDATE main.MOTOR_CONTA SET BLOQUEADA = 0 WHERE USUARIO = ?1");
  } else if (acao == u"REMOVER") {
    alteradas = rodar("DELETE FROM main.MOTOR_CONTA WHERE USUARIO = ?1");
  } else if (acao == u"PAPEL") {
    // A role without a password stores an empty digest, which definirPapel reads as needing no
    // password.
    rodar("INSERT OR REPLACE INTO main.MOTOR_PAPEL (NOME, RESUMO) VALUES (?1, ?2)",
          a[2].isEmpty() ? QByteArray() : senhas::resumir(a[2]));
  } else if (acao == u"REMOVER_PAPEL") {
    alteradas = rodar("DELETE FROM main.MOTOR_PAPEL WHERE NOME = ?1");
  }
  // No row changed means the account or role was not there: code 1918.
  if (alteradas == 0) throw Error(QStringLiteral("ORA-01918: o usuário ou papel %1 não existe").arg(a[1]), {}, 1918);
  // ACCOUNT LOCK / UNLOCK given with the account or its new password.
  if (a.size() > 3 && !a[3].isEmpty()) conta({a[3], a[1], QString(), QString()});
}

// Checks only, keeping no state: an unknown role fails with 1924, a role with a digest needs a
// matching password or fails with 1979, and a role without one accepts any.
void ConexaoEmbutida::definirPapel(const QStringList& a) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_, "SELECT RESUMO FROM main.MOTOR_PAPEL WHERE NOME = ?1", -1, &s, nullptr);
  const QByteArray nome = a[0].toUtf8();
  sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  QByteArray resumo;
  if (rc == SQLITE_ROW) resumo = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW) throw Error(QStringLiteral("ORA-01924: o papel %1 não foi concedido ou não existe").arg(a[0]), {}, 1924);
  if (!resumo.isEmpty() && !senhas::confere(a[1], resumo)) {
    throw Error(QStringLiteral("ORA-01979: senha ausente ou inválida para o papel %1").arg(a[0]), {}, 1979);
  }
}

// ---------------------------------------------------------------- sequences

qint64 ConexaoEmbutida::proximoValor(const QString& sequencia) {
  // operator[] creates an empty block on first use, and an empty block makes this session reserve
  // a new one.
  ArquivoBanco::Bloco& b = arquivo_->blocos[sequencia];
  if (b.restantes == 0) {
    sqlite3* a = arquivo_->sequencias;
    // BEGIN IMMEDIATE takes the sequence file's write lock at once, so sessions reserving together
    // take turns instead of reading the same PROXIMO.
    executarBruto(a, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    // Moves PROXIMO past 20 steps and returns where it stood: with PROXIMO 41 and INCREMENTO 1 the
    // file keeps 61 and this session hands out 41 to 60; with INCREMENTO 5 the file moves by 100.
    sqlite3_prepare_v2(a, "UPDATE MOTOR_SEQUENCIA SET PROXIMO = PROXIMO + INCREMENTO * ?2 WHERE NOME = ?1 "
                          "RETURNING PROXIMO - INCREMENTO * ?2, INCREMENTO", -1, &s, nullptr);
    const QByteArray nome = sequencia.toUtf8();
    sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, kBlocoSequencia);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      b.proximo = sqlite3_column_int64(s, 0);
      b.incremento = sqlite3_column_int64(s, 1);
      b.restantes = kBlocoSequencia;
    }
    sqlite3_finalize(s);
    executarBruto(a, rc == SQLITE_ROW ? "COMMIT" : "ROLLBACK");
    if (rc != SQLITE_ROW) {
      // Removes the empty block made above for the missing sequence before failing with 2289.
      arquivo_->blocos.remove(sequencia);
      throw Error(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(sequencia), {}, 2289);
    }
  }
  const qint64 valor = b.proximo;
  b.proximo += b.incremento;
  --b.restantes;
  // The value handed out becomes this session's CURRVAL of the sequence.
  atuais_.insert(sequencia, valor);
  return valor;
}

qint64 ConexaoEmbutida::proximoValorDaLinha(const QString& sequencia, const QString& instrucao, int ocorrencia) {
  // An occurrence seen again means the statement went on to its next row.
  LinhaSequencia& l = linhas_[instrucao];
  // ocorrencia marks one NEXTVAL within the statement text, and all of them share one value per
  // row. With occurrences 1 and 2: call 1 draws 41, call 2 returns 41, and call 1 again starts the
  // next row and draws 42. State is kept per statement text.
  if (l.ocorrencias.isEmpty() || l.ocorrencias.contains(ocorrencia)) {
    l.ocorrencias = {ocorrencia};
    l.valor = proximoValor(sequencia);
  } else {
    l.ocorrencias.insert(ocorrencia);
  }
  atuais_.insert(sequencia, l.valor);
  return l.valor;
}

// CURRVAL exists only after this session has drawn a NEXTVAL of the sequence; otherwise error
// 8002.
qint64 ConexaoEmbutida::valorAtual(const QString& sequencia) const {
  auto it = atuais_.constFind(sequencia);
  if (it == atuais_.constEnd()) {
    throw Error(QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(sequencia), {}, 8002);
  }
  return it.value();
}

// ---------------------------------------------------------------- dictionary

void ConexaoEmbutida::esquecerCatalogo() {
  // The next lookup reloads every name; cached translations are dropped too, since they were made
  // with the old dictionary.
  nomesCarregados_ = false;
  bancoDe_.clear();
  porNomeCurto_.clear();
  esquemas_.clear();
  sequencias_.clear();
  infos_.clear();
  tradutor_.limparCache();
}

void ConexaoEmbutida::carregarNomes() const {
  // Loads once and then serves from the caches until esquecerCatalogo.
  if (nomesCarregados_) return;
  auto ler = [&](const char* sql, const QString& banco, bool tabelas) {
    sqlite3_stmt* s = nullptr;
    // Tables and views are read through the session's handle; sequence names come from the
    // sequence file's own connection.
    sqlite3* origem = tabelas ? db_ : arquivo_->sequencias;
    if (sqlite3_prepare_v2(origem, sql, -1, &s, nullptr) != SQLITE_OK) falhar(QString::fromUtf8(sql));
    while (sqlite3_step(s) == SQLITE_ROW) {
      const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
      const qsizetype ponto = nome.indexOf(u'.');
      if (tabelas) {
        // Objects are stored as one name holding its schema, as in TAVRO_VEN.ROMANEIO. bancoDe_
        // maps the upper-cased full name to its database; porNomeCurto_ maps the part after the
        // first dot to every full name sharing it, for unqualified lookups.
        bancoDe_.insert(nome.toUpper(), banco);
        porNomeCurto_[(ponto < 0 ? nome : nome.mid(ponto + 1)).toUpper()].append(nome);
      } else {
        sequencias_.insert(nome);
      }
      // A name without a dot, or one that starts with a dot, adds no schema.
      if (ponto > 0) esquemas_.insert(nome.left(ponto).toUpper());
    }
    sqlite3_finalize(s);
  };
  // The engine's own sqlite and MOTOR tables are left out of the dictionary.
  ler("SELECT name FROM main.sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' "
      "AND name NOT LIKE 'MOTOR%'",
      QStringLiteral("main"), true);
  ler("SELECT name FROM AUTONOMO.sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' "
      "AND name NOT LIKE 'MOTOR%'",
      QStringLiteral("AUTONOMO"), true);
  ler("SELECT NOME FROM MOTOR_SEQUENCIA", QString(), false);
  for (const Rotina* r : rotinasRegistradas()) {
    const qsizetype ponto = r->info.nome.indexOf(u'.');
    // A routine's schema counts as a schema even when no table lives in it.
    if (ponto > 0) esquemas_.insert(r->info.nome.left(ponto));
  }
  esquemas_.insert(QStringLiteral("SYS"));
  nomesCarregados_ = true;
}

const InfoTabela* ConexaoEmbutida::tabela(const QString& esquema, const QString& nome) const {
  carregarNomes();
  QString completo;
  // SYS.DUAL is looked up as a bare name, which finds the DUAL the engine creates.
  if (esquema.isEmpty() || (esquema == u"SYS" && nome == u"DUAL")) {
    if (bancoDe_.contains(nome.toUpper())) {
      completo = nome;  // DUAL, or an object created without a schema
    } else {
      const QStringList candidatos = porNomeCurto_.value(nome.toUpper());
      // A short name found under two schemas cannot be chosen and fails with both full names; a
      // name found nowhere yields null.
      if (candidatos.size() > 1) {
        throw Error(QStringLiteral("O nome %1 existe em mais de um esquema (%2): escreva o esquema")
                        .arg(nome, candidatos.join(QStringLiteral(", "))));
      }
      if (candidatos.isEmpty()) return nullptr;
      completo = candidatos.first();
    }
  } else {
    completo = esquema + u'.' + nome;
  }
  // Misses are cached too, as an empty optional, so a missing name is not looked up again until
  // esquecerCatalogo.
  auto it = infos_.find(completo.toUpper());
  if (it == infos_.end()) {
    std::optional<InfoTabela> info;
    const QString banco = bancoDe_.value(completo.toUpper());
    if (!banco.isEmpty()) {
      InfoTabela i;
      i.banco = banco;
      i.nome = completo;
      sqlite3_stmt* s = nullptr;
      // The full name holds a dot, so it is quoted whole as one identifier.
      const QByteArray sql = "PRAGMA " + banco.toUtf8() + ".table_info(" + Emissor::aspas(completo).toUtf8() + ")";
      bool semTipo = false;
      if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
          // table_info gives the name in column 1 and the declared type in column 2, which is null
          // for a view's computed columns and read as empty.
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
          const QString declarado = QString::fromUtf8(t ? t : "");
          i.colunas.append(Coluna{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                                  tipoDeclarado(declarado)});
          i.limites.append(limiteDeclarado(declarado));
          semTipo = semTipo || i.colunas.last().tipo == Tipo::Desconhecido;
        }
      }
      sqlite3_finalize(s);
      // Any column without a known type sends the whole object to the types kept beside its view.
      if (semTipo) tiposDaVisao(i);
      info = i;
    }
    it = infos_.insert(completo.toUpper(), info);
  }
  return it->has_value() ? &**it : nullptr;
}

// The columns a view computes from expressions have no declared type in the engine: the
// types the translation worked out when the view was created were kept beside it.
void ConexaoEmbutida::tiposDaVisao(InfoTabela& info) const {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT TIPOS FROM main.MOTOR_VISAO WHERE NOME = ?1", -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return;  // a plant created before the engine kept them
  }
  const QByteArray nome = info.nome.toUtf8();
  sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) == SQLITE_ROW) {
    const QStringList tipos = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).split(u',');
    // Types are matched by position and fill only the columns still unknown.
    for (qsizetype k = 0; k < info.colunas.size() && k < tipos.size(); ++k) {
      if (info.colunas[k].tipo == Tipo::Desconhecido) info.colunas[k].tipo = tipoDeclarado(tipos[k]);
    }
  }
  sqlite3_finalize(s);
}

Limite limiteDeclarado(const QString& declarado) {
  // Upper-cases the text and takes a base type with an optional (n) or (n, s). NUMBER(10,2) gives
  // precisao 10 and escala 2; NUMBER(5) gives escala 0; VARCHAR2(30) gives tamanho 30; NUMBER or
  // DATE alone keeps every default.
  static const QRegularExpression forma(QStringLiteral(R"(^\s*([A-Z_0-9 ]+?)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"));
  Limite l;
  const QRegularExpressionMatch m = forma.match(declarado.toUpper());
  if (!m.hasMatch() || m.captured(2).isEmpty()) return l;
  const QString tipo = m.captured(1);
  if (tipo == u"NUMBER" || tipo == u"NUMERIC" || tipo == u"DECIMAL") {
    l.precisao = m.captured(2).toInt();
    l.escala = m.captured(3).toInt();
  } else if (tipo.contains(u"CHAR")) {
    l.tamanho = m.captured(2).toInt();
  }
  return l;
}

const InfoRotina* ConexaoEmbutida::rotina(const QString& nome) const {
  // Routines come from those registered in the process, not from the database.
  const Rotina* r = rotinaRegistrada(nome);
  return r ? &r->info : nullptr;
}

bool ConexaoEmbutida::esquema(const QString& nome) const {
  carregarNomes();
  // Schema names are compared upper-cased.
  return esquemas_.contains(nome.toUpper());
}

QString ConexaoEmbutida::sequencia(const QString& esquema, const QString& nome) const {
  carregarNomes();
  // A qualified name must match a stored full name exactly, in the case it was given.
  if (!esquema.isEmpty()) {
    const QString completo = esquema + u'.' + nome;
    return sequencias_.contains(completo) ? completo : QString();
  }
  QString achada;
  // An unqualified name must end exactly one stored full name; none or two matches give an empty
  // result.
  for (const QString& s : sequencias_) {
    if (s.endsWith(u'.' + nome)) {
      if (!achada.isEmpty()) return {};
      achada = s;
    }
  }
  return achada;
}

// ---------------------------------------------------------------- the routines' access

QVector<QVariantList> ConexaoEmbutida::consultar(const QString& sql, const QVariantMap& parametros) {
  // The row buffer is reused, so each row is copied into the result before the next fetch.
  auto c = preparar(sql);
  ligarPorNome(*c, parametros);
  c->executar();
  QVector<QVariantList> linhas;
  QVector<QVariant> linha(c->colunas().size());
  while (c->proxima(linha.data())) linhas.append(QVariantList(linha.begin(), linha.end()));
  return linhas;
}

// The first column of the first row; the rest is never read, as a server's single fetch.
QVariant ConexaoEmbutida::valor(const QString& sql, const QVariantMap& parametros) {
  auto c = preparar(sql);
  ligarPorNome(*c, parametros);
  c->executar();
  QVector<QVariant> linha(c->colunas().size());
  // A statement without columns reads nothing; encerrar resets the statement so the remaining rows
  // are never fetched, and no row gives an invalid QVariant.
  const bool achou = !linha.isEmpty() && c->proxima(linha.data());
  c->encerrar();
  return achou ? linha[0] : QVariant();
}

qint64 ConexaoEmbutida::executar(const QString& sql, const QVariantMap& parametros) {
  // Runs through executarCom, which returns the rows changed.
  return executarCom(*this, sql, parametros);
}

}  // namespace db::embutido
