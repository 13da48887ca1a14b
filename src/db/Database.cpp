#include "Database.h"

#include "Error.h"
#include "Query.h"

#include <QHash>

namespace db {

namespace {
QHash<QString, Database*>& porNome() {
  static QHash<QString, Database*> mapa;
  return mapa;
}
}  // namespace

Database::Database(const QString& alias, QObject* parent) : QObject(parent) { setAlias(alias); }

Database::~Database() {
  closeDataSets();
  setAlias({});
}

Database* Database::porAlias(const QString& alias) { return porNome().value(alias.toUpper()); }

void Database::setAlias(const QString& alias) {
  if (!alias_.isEmpty() && porNome().value(alias_.toUpper()) == this) porNome().remove(alias_.toUpper());
  alias_ = alias;
  if (!alias_.isEmpty()) porNome().insert(alias_.toUpper(), this);
}

QString Database::param(const QString& chave) const { return parametrosDeLinhas(params_).value(chave.toUpper()); }

void Database::open() {
  if (conexao_) return;
  Parametros p = parametrosDeLinhas(params_);
  if (!driver_.isEmpty()) p.insert(QStringLiteral("DRIVER NAME"), driver_);
  conexao_ = conectar(p);
  if (afterConnect) {
    try {
      afterConnect(*this);
    } catch (...) {
      conexao_.reset();
      throw;
    }
  }
}

void Database::close() {
  closeDataSets();
  conexao_.reset();
}

void Database::setHandle(std::shared_ptr<Conexao> conexao) { conexao_ = std::move(conexao); }

Conexao& Database::conexao() {
  // A session whose server went away is replaced by a new one, start-up statements and
  // all; the statement that found it gone already failed, with the server's words.
  if (conexao_ && conexao_->perdida() && !conexao_->emTransacao()) conexao_.reset();
  if (!conexao_) open();
  return *conexao_;
}

// A grid's reading still open would hold the connection's writes back from committing:
// it reads to its end before a transaction starts or ends and before a statement runs.
void Database::startTransaction() {
  Query::terminarLeituras(conexao());
  conexao().iniciarTransacao();
}

void Database::commit() {
  Query::terminarLeituras(conexao());
  conexao().confirmar();
  Q_EMIT transacaoTerminada(true);
}

void Database::rollback() {
  Query::terminarLeituras(conexao());
  conexao().desfazer();
  Q_EMIT transacaoTerminada(false);
}

bool Database::inTransaction() const { return conexao_ && conexao_->emTransacao(); }

qint64 Database::execSql(const QString& sql, const QVariantMap& valores) {
  Query::terminarLeituras(conexao());
  return executarCom(conexao(), sql, valores);
}

void Database::closeDataSets() {
  const QList<Query*> abertas = queries_;
  for (Query* q : abertas) q->close();
}

void Database::registrar(Query* q) {
  if (!queries_.contains(q)) queries_.append(q);
}

void Database::desregistrar(Query* q) { queries_.removeAll(q); }

}  // namespace db
