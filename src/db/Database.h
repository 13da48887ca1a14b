#pragma once

#include "Driver.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class Query;

// A named database connection, as the ERP's data modules declare them: an alias
// (found in any letter case), a driver and a parameter list of "KEY=value" lines. It
// connects by itself from its parameters when first used, or adopts a connection that
// another part of the process opened (the host's session).
class Database : public QObject {
  Q_OBJECT

 public:
  explicit Database(const QString& alias = {}, QObject* parent = nullptr);
  ~Database() override;

  static Database* porAlias(const QString& alias);

  const QString& alias() const { return alias_; }
  void setAlias(const QString& alias);
  const QString& driverName() const { return driver_; }
  void setDriverName(const QString& driver) { driver_ = driver; }
  const QStringList& params() const { return params_; }
  void setParams(const QStringList& params) { params_ = params; }
  // The value of one parameter ("LANGUAGE", "DEFAULT COMPANY"), empty when absent.
  QString param(const QString& chave) const;

  void open();
  void close();
  bool connected() const { return conexao_ != nullptr; }
  // Adopts an open connection; null releases it. Adopting does not run afterConnect.
  void setHandle(std::shared_ptr<Conexao> conexao);
  std::shared_ptr<Conexao> handle() const { return conexao_; }
  // The connection, connecting by itself when none is open or adopted.
  Conexao& conexao();

  void startTransaction();
  void commit();
  void rollback();
  bool inTransaction() const;

  // Runs one statement with named values; returns the rows it changed.
  qint64 execSql(const QString& sql, const QVariantMap& valores = {});

  // Closes every query that runs on this database.
  void closeDataSets();

  // Runs after the database connected by itself (never after setHandle).
  std::function<void(Database&)> afterConnect;

 Q_SIGNALS:
  // commit() or rollback() ended the connection's transaction: what waits for the writes
  // to stand (the labels of the boxes written) goes out or is dropped.
  void transacaoTerminada(bool confirmada);

 private:
  friend class Query;
  void registrar(Query* q);
  void desregistrar(Query* q);

  QString alias_;
  QString driver_;
  QStringList params_;
  std::shared_ptr<Conexao> conexao_;
  QList<Query*> queries_;
};

}  // namespace db
