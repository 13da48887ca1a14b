/*
 * Opens sessions on Qt's ODBC driver, each under its own Qt connection name. It tracks whether a
 * transaction is open and, after a failure, asks the driver whether the session died. It also
 * rewrites named parameters as "?" markers and takes the raw ODBC handle out of Qt's handle values
 * for direct ODBC calls.
 */
#include "ConexaoOdbc.h"

#include "../Error.h"
#include "../embutido/Lexico.h"
#include "ComandoOdbc.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <sql.h>
#include <sqlext.h>

namespace db::odbc {

namespace {
QSqlDatabase banco(const QString& nome) { return QSqlDatabase::database(nome, false); }
}  // namespace

QString comMarcadores(const QString& sql, QStringList* ordem) {
  QString saida;
  qsizetype desde = 0;
  for (const embutido::Token& t : embutido::analisarLexico(sql)) {
    if (t.tipo != embutido::Token::Tipo::Parametro) continue;
    // Example: "WHERE A = :X" becomes "WHERE A = ?" and ordem receives the token's text; the text
    // between parameter tokens is copied unchanged.
    saida += sql.mid(desde, t.inicio - desde) + u'?';
    desde = t.fim;
    if (ordem) ordem->append(t.texto);
  }
  return saida + sql.mid(desde);
}

void* manipulador(const QVariant& handle) {
  // Qt's ODBC driver hands its handles over as a pointer-sized value.
  if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(void*)) return nullptr;
  // The value's storage holds the handle itself, so it is read as one pointer.
  return *static_cast<void* const*>(handle.constData());
}

std::shared_ptr<ConexaoOdbc> ConexaoOdbc::abrir(const Parametros& p) {
  static std::atomic<int> sessoes{0};
  std::shared_ptr<ConexaoOdbc> c(new ConexaoOdbc());
  // The atomic counter gives each session its own name even across threads, for example
  // "expedicao-odbc-1" and then "expedicao-odbc-2".
  c->nome_ = QStringLiteral("expedicao-odbc-%1").arg(++sessoes);
  c->usuario_ = p.value(QStringLiteral("USER NAME")).trimmed().toUpper();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->nome_);
    if (!db.isValid()) {
      // The local handle is dropped before removeDatabase, because Qt treats a connection as still
      // in use while any copy of it exists.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(c->nome_);
      throw Error(QStringLiteral("O driver ODBC do Qt não está instalado (pacote libqt6sql6-odbc)"));
    }
    // A data source's name, or a whole connection string.
    const QString servidor = p.value(QStringLiteral("SERVER NAME"));
    // Example: "PLANTA" becomes "DSN=PLANTA"; any text that contains '=' is passed on as given.
    db.setDatabaseName(servidor.contains(u'=') ? servidor : QStringLiteral("DSN=") + servidor);
    db.setUserName(p.value(QStringLiteral("USER NAME")));
    db.setPassword(p.value(QStringLiteral("PASSWORD")));
    if (!db.open()) {
      // The server's own words; the password is never part of them.
      const QString mensagem = db.lastError().databaseText().trimmed();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(c->nome_);
      // The name is cleared so that the destructor does not close or remove it again.
      c->nome_.clear();
      throw Error(mensagem.isEmpty() ? QStringLiteral("Não foi possível conectar ao servidor da planta") : mensagem);
    }
  }
  return c;
}

ConexaoOdbc::~ConexaoOdbc() {
  if (nome_.isEmpty()) return;
  banco(nome_).close();
  QSqlDatabase::removeDatabase(nome_);
}

std::unique_ptr<Comando> ConexaoOdbc::preparar(const QString& sql) {
  return std::make_unique<ComandoOdbc>(shared_from_this(), sql);
}

void ConexaoOdbc::iniciarTransacao() {
  // Transactions do not nest: a second start throws.
  if (transacao_) throw Error(QStringLiteral("Já existe uma transação ativa nesta conexão"));
  QSqlDatabase db = banco(nome_);
  if (!db.transaction()) {
    verificarSessao();
    throw Error(db.lastError().databaseText().trimmed());
  }
  transacao_ = true;
}

void ConexaoOdbc::terminar(bool confirmar) {
  if (!transacao_) return;
  // The flag is cleared before the commit or rollback, so a failure does not leave the connection
  // believing a transaction is still open.
  transacao_ = false;
  QSqlDatabase db = banco(nome_);
  const bool ok = confirmar ? db.commit() : db.rollback();
  // A rollback on a session whose server went away has nothing left to undo.
  if (!ok && !(perdida_ && !confirmar)) {
    verificarSessao();
    throw Error(db.lastError().databaseText().trimmed());
  }
}

void ConexaoOdbc::confirmar() { terminar(true); }
void ConexaoOdbc::desfazer() { terminar(false); }

bool ConexaoOdbc::perdida() const { return perdida_; }

void ConexaoOdbc::verificarSessao() {
  SQLHANDLE dbc = manipulador(banco(nome_).driver()->handle());
  if (!dbc) return;
  SQLUINTEGER morta = SQL_CD_FALSE;
  // perdida_ is only ever set here and never cleared, so a lost session stays lost.
  if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &morta, 0, nullptr)) && morta == SQL_CD_TRUE) {
    perdida_ = true;
  }
}

}  // namespace db::odbc
