#pragma once

#include "db/Query.h"

#include <QVariantMap>
#include <map>
#include <memory>

// The named statements of one of the station's .sql files, each kept prepared for the
// session: a read runs dozens of them, always the same ones. Parameters are bound by
// name from the map given (a parameter the map lacks is null; keys the statement does
// not use are ignored); rows come back by column name.
class ConsultasEstacao {
 public:
  explicit ConsultasEstacao(QString arquivo);
  ConsultasEstacao(const ConsultasEstacao&) = delete;
  ConsultasEstacao& operator=(const ConsultasEstacao&) = delete;

  // The first row; empty when there is none.
  QVariantMap linha(const QString& nome, const QVariantMap& parametros = {});
  QList<QVariantMap> linhas(const QString& nome, const QVariantMap& parametros = {});
  // The first column of the first row; null when there is no row.
  QVariant valor(const QString& nome, const QVariantMap& parametros = {});
  void executar(const QString& nome, const QVariantMap& parametros = {});

  static QVariantMap linhaAtual(db::Query& q);

 private:
  db::Query& preparada(const QString& nome, const QVariantMap& parametros);

  QString arquivo_;
  std::map<QString, std::unique_ptr<db::Query>> consultas_;
};
