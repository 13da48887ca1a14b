/*
 * Runs one translated statement on the SQLite engine behind the driver's Comando interface. The
 * constructor takes a prepared engine statement per step from the connection's pool and maps every
 * engine parameter onto one shared list of names, so a name used by several steps is bound once.
 * ligar only stores values; executar binds them step by step. For a query it fetches the first row
 * and leaves it pending for proxima; for DML and calls it runs each step to the end and counts
 * changed rows; for a block it wraps the steps in a savepoint or a transaction. Statements go back
 * to the pool on destruction.
 */
#include "ComandoEmbutido.h"

#include "../Datas.h"
#include "../Error.h"
#include "ConexaoEmbutida.h"
#include "ErroMotor.h"
#include "Lexico.h"

#include <QDateTime>
#include <sqlite3.h>

namespace db::embutido {

namespace {

// Binds one value at the engine's 1-based position: null or invalid becomes SQL NULL, bool 0 or 1,
// every integer type a 64-bit integer, dates a real day number from datas::paraDias, bytes a blob,
// anything else UTF-16 text. SQLITE_TRANSIENT makes the engine copy the bytes, which the local b
// and s need because they are gone when the case ends.
void ligarValor(sqlite3_stmt* stmt, int indice, const QVariant& v) {
  int rc = SQLITE_OK;
  if (!v.isValid() || v.isNull()) {
    rc = sqlite3_bind_null(stmt, indice);
  } else {
    switch (v.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(stmt, indice, v.toBool() ? 1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Long:
      case QMetaType::Short:
        rc = sqlite3_bind_int64(stmt, indice, v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, indice, v.toDouble());
        break;
      case QMetaType::QDateTime:
        rc = sqlite3_bind_double(stmt, indice, datas::paraDias(v.toDateTime()));
        break;
      case QMetaType::QDate:
        rc = sqlite3_bind_double(stmt, indice, datas::paraDias(v.toDate()));
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(stmt, indice, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        // On the server an empty text is NULL.
        const QString s = v.toString();
        if (s.isEmpty()) {
          rc = sqlite3_bind_null(stmt, indice);
        } else {
          // The length is in bytes, two per UTF-16 unit: a text of 5 characters passes 10.
          rc = sqlite3_bind_text16(stmt, indice, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        }
      }
    }
  }
  // Any failed bind, whatever its cause, becomes one error naming the position.
  if (rc != SQLITE_OK) throw Error(QStringLiteral("Parâmetro %1 não pôde ser ligado").arg(indice));
}

}  // namespace

ComandoEmbutido::ComandoEmbutido(std::shared_ptr<ConexaoEmbutida> conexao, QString sql,
                                 std::shared_ptr<const Traducao> traducao)
    : c_(std::move(conexao)), sql_(std::move(sql)), t_(std::move(traducao)) {
  try {
    // Consulta, Dml and Chamada need one engine statement. A block needs one per step, except
    // COMMIT and ROLLBACK steps, which hold a null statement because executarBloco runs them
    // itself. Any other type is carried out by the connection and prepares nothing.
    switch (t_->tipo) {
      case Traducao::Tipo::Consulta:
      case Traducao::Tipo::Dml:
      case Traducao::Tipo::Chamada:
        passos_.push_back(preparar(t_));
        break;
      case Traducao::Tipo::Bloco:
        for (const auto& p : t_->passos) {
          if (p->tipo == Traducao::Tipo::Confirmar || p->tipo == Traducao::Tipo::Desfazer) {
            passos_.push_back(Passo{p, nullptr, {}});
          } else {
            passos_.push_back(preparar(p));
          }
        }
        break;
      default:
        break;
    }
  } catch (...) {
    // The destructor does not run when the constructor throws, so the statements already taken are
    // handed back here; a null one is skipped by devolverStmt.
    for (Passo& p : passos_) c_->devolverStmt(p.traducao->sql, p.stmt);
    throw;
  }
  // One slot per distinct parameter name; a slot never given a value stays an invalid QVariant and
  // binds as NULL.
  valores_.resize(parametros_.size());
  // Only a query reads its columns, and retornaLinhas rests on colunas_ being filled.
  if (t_->tipo == Traducao::Tipo::Consulta) lerColunas();
}

ComandoEmbutido::~ComandoEmbutido() {
  for (Passo& p : passos_) {
    if (p.stmt) c_->devolverStmt(p.traducao->sql, p.stmt);
  }
}

ComandoEmbutido::Passo ComandoEmbutido::preparar(std::shared_ptr<const Traducao> t) {
  Passo p;
  p.traducao = std::move(t);
  p.stmt = c_->obterStmt(p.traducao->sql, sql_);
  // sqlite3_bind_parameter_name includes the prefix character, which nome + 1 skips; an unnamed
  // parameter is keyed by its position as text. indexOf shares a slot between steps: if step one
  // names two parameters and step two repeats the second, parametros_ has 2 entries and step two's
  // indices are {1}.
  const int n = sqlite3_bind_parameter_count(p.stmt);
  for (int k = 1; k <= n; ++k) {
    const char* nome = sqlite3_bind_parameter_name(p.stmt, k);
    const QString chave = nome ? nomeDoMotor(QString::fromUtf8(nome + 1)) : QString::number(k);
    qsizetype i = parametros_.indexOf(chave);
    if (i < 0) {
      parametros_.append(chave);
      i = parametros_.size() - 1;
    }
    p.indices.push_back(static_cast<int>(i));
  }
  return p;
}

void ComandoEmbutido::lerColunas() {
  sqlite3_stmt* s = passos_.front().stmt;
  const int n = sqlite3_column_count(s);
  colunas_.resize(n);
  for (int k = 0; k < n; ++k) {
    Coluna& c = colunas_[k];
    c.nome = QString::fromUtf8(sqlite3_column_name(s, k));
    // The declared type of a stored column is authoritative; an expression takes the
    // type the translation worked out, or else the type of its first value.
    const char* declarado = sqlite3_column_decltype(s, k);
    // A column still Desconhecido here takes the type of its first non-null value in lerLinha.
    c.tipo = declarado ? tipoDeclarado(QString::fromUtf8(declarado)) : Tipo::Desconhecido;
    // The translation's types are matched by position and may cover fewer columns than the engine
    // reports.
    if (c.tipo == Tipo::Desconhecido && k < t_->colunas.size()) c.tipo = t_->colunas[k].tipo;
  }
}

void ComandoEmbutido::ligar(int indice, const QVariant& valor) {
  // The index is a position in parametros_, 0-based, not an engine position.
  if (indice < 0 || indice >= valores_.size()) throw Error(QStringLiteral("Parâmetro %1 inexistente").arg(indice), sql_);
  valores_[indice] = valor;
}

void ComandoEmbutido::ligarPasso(Passo& p) {
  // Reset first: a statement that has been stepped cannot take new bindings until it is reset.
  // Engine positions are 1-based, hence k + 1.
  sqlite3_reset(p.stmt);
  for (size_t k = 0; k < p.indices.size(); ++k) ligarValor(p.stmt, static_cast<int>(k) + 1, valores_[p.indices[k]]);
}

void ComandoEmbutido::falhar(const Passo& p) {
  // The error is read from the connection before the reset so it describes the failed step; a
  // statement marked sigilosa shows its text without the password.
  const Error e = erroDoMotor(c_->nativo(), t_->sigilosa ? Tradutor::semSenha(sql_) : sql_, operacaoDe(p.traducao->sql));
  sqlite3_reset(p.stmt);
  throw e;
}

void ComandoEmbutido::executarPasso(Passo& p) {
  // antesDe may take the write lock of the main database before the first statement of a
  // transaction.
  c_->antesDe(*p.traducao);
  ligarPasso(p);
  for (;;) {
    const int rc = sqlite3_step(p.stmt);
    // Rows the statement produces are stepped over and dropped.
    if (rc == SQLITE_ROW) continue;
    if (rc != SQLITE_DONE) falhar(p);
    break;
  }
  // Added, not assigned, so a block reports the sum over its steps.
  afetadas_ += sqlite3_changes64(c_->nativo());
  sqlite3_reset(p.stmt);
}

void ComandoEmbutido::executar() {
  // Ends any read still in progress so the statement can be rebound; the count starts from zero on
  // every run.
  encerrar();
  afetadas_ = 0;
  switch (t_->tipo) {
    case Traducao::Tipo::Consulta: {
      Passo& p = passos_.front();
      c_->antesDe(*t_);
      ligarPasso(p);
      // The first step runs here so a failing query throws from executar; with no rows the
      // statement is reset at once and proxima returns false.
      const int rc = sqlite3_step(p.stmt);
      if (rc == SQLITE_ROW) {
        linhaPendente_ = true;
        emLeitura_ = true;
      } else if (rc != SQLITE_DONE) {
        falhar(p);
      } else {
        sqlite3_reset(p.stmt);
      }
      return;
    }
    case Traducao::Tipo::Dml:
    case Traducao::Tipo::Chamada:
      executarPasso(passos_.front());
      return;
    case Traducao::Tipo::Bloco:
      executarBloco();
      return;
    default:
      // Sequences, accounts, roles, DDL and the like; the original text goes along for error
      // messages.
      c_->executarEspecial(*t_, sql_);
      return;
  }
}

// A block is atomic: within the caller's transaction it runs under a savepoint, outside
// one in a transaction of its own. Its COMMIT commits everything done so far, the
// caller's transaction included, as on the server.
void ComandoEmbutido::executarBloco() {
  // Whether the caller already had a transaction open when the block started. The counter on the
  // connection gives blocks open at once distinct savepoint names (bloco_1, bloco_2) and goes down
  // on both exits.
  bool externa = c_->emTransacao();
  const QByteArray nome = "bloco_" + QByteArray::number(++c_->savepoints_);
  const QByteArray criar = "SAVEPOINT " + nome;
  const QByteArray liberar = "RELEASE " + nome;
  const QByteArray voltar = "ROLLBACK TO " + nome;
  if (externa) {
    c_->exec(criar.constData());
  } else {
    c_->exec("BEGIN");
    // Marks the new transaction so antesDe takes the write lock before its first statement on the
    // main tables.
    c_->escritaPendente_ = true;
  }
  try {
    for (Passo& p : passos_) {
      if (p.traducao->tipo == Traducao::Tipo::Confirmar || p.traducao->tipo == Traducao::Tipo::Desfazer) {
        const bool confirmar = p.traducao->tipo == Traducao::Tipo::Confirmar;
        // Inside the caller's transaction the savepoint is released first, so COMMIT ends the
        // whole transaction; a new one begins at once so the rest of the block stays atomic. From
        // then on the block owns its transaction: it ends with COMMIT and fails with ROLLBACK, not
        // with savepoint commands.
        if (externa && confirmar) c_->exec(liberar.constData());
        c_->exec(confirmar ? "COMMIT" : "ROLLBACK");
        externa = false;
        c_->exec("BEGIN");
        c_->escritaPendente_ = true;
        continue;
      }
      executarPasso(p);
    }
    c_->exec(externa ? liberar.constData() : "COMMIT");
  } catch (...) {
    if (externa) {
      // ROLLBACK TO undoes the block's work but keeps the savepoint, so RELEASE removes it; the
      // caller's transaction stays open.
      c_->exec(voltar.constData());
      c_->exec(liberar.constData());
    } else if (c_->emTransacao()) {
      c_->exec("ROLLBACK");
    }
    --c_->savepoints_;
    throw;
  }
  --c_->savepoints_;
}

void ComandoEmbutido::lerLinha(QVariant* linha) {
  sqlite3_stmt* s = passos_.front().stmt;
  // linha must hold colunas_.size() values. A column whose type is still unknown takes the type of
  // its first non-null value; a NULL leaves it unknown.
  const int n = static_cast<int>(colunas_.size());
  for (int k = 0; k < n; ++k) {
    switch (sqlite3_column_type(s, k)) {
      case SQLITE_INTEGER:
        linha[k] = QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, k)));
        if (colunas_[k].tipo == Tipo::Desconhecido) colunas_[k].tipo = Tipo::Numero;
        break;
      case SQLITE_FLOAT:
        linha[k] = QVariant(sqlite3_column_double(s, k));
        if (colunas_[k].tipo == Tipo::Desconhecido) colunas_[k].tipo = Tipo::Numero;
        break;
      case SQLITE_TEXT: {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
        linha[k] = QVariant(QString::fromUtf8(texto, sqlite3_column_bytes(s, k)));
        if (colunas_[k].tipo == Tipo::Desconhecido) colunas_[k].tipo = Tipo::Texto;
        break;
      }
      case SQLITE_BLOB: {
        const auto* dados = static_cast<const char*>(sqlite3_column_blob(s, k));
        linha[k] = QVariant(QByteArray(dados, sqlite3_column_bytes(s, k)));
        if (colunas_[k].tipo == Tipo::Desconhecido) colunas_[k].tipo = Tipo::Blob;
        break;
      }
      default:
        linha[k] = QVariant();
    }
  }
}

bool ComandoEmbutido::proxima(QVariant* linha) {
  if (!emLeitura_) return false;
  // The first row was already fetched by executar and is delivered before any new step.
  if (linhaPendente_) {
    linhaPendente_ = false;
    lerLinha(linha);
    return true;
  }
  Passo& p = passos_.front();
  const int rc = sqlite3_step(p.stmt);
  if (rc == SQLITE_ROW) {
    lerLinha(linha);
    return true;
  }
  // The read ends on the last row or on an error; every later call returns false until executar
  // runs again.
  emLeitura_ = false;
  if (rc != SQLITE_DONE) falhar(p);
  sqlite3_reset(p.stmt);
  return false;
}

void ComandoEmbutido::encerrar() {
  // Resets an unfinished read; a read that already ended has nothing to reset.
  if (emLeitura_ && !passos_.empty()) sqlite3_reset(passos_.front().stmt);
  emLeitura_ = false;
  linhaPendente_ = false;
}

}  // namespace db::embutido
