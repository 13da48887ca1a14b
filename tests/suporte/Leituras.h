#pragma once

#include "db/Query.h"
#include "suporte/BancoTeste.h"

#include <QVariant>
#include <QVector>

// Reading a test database through the data layer, as the module's screens read it.

inline QVector<QVariantList> linhas(db::Database& banco, const QString& sql, const QVariantMap& parametros = {}) {
  db::Query q;
  q.setDatabase(&banco);
  q.setSql(sql);
  for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it) q.paramByName(it.key()).setValue(it.value());
  q.open();
  QVector<QVariantList> resultado;
  for (q.first(); !q.eof(); q.next()) {
    QVariantList linha;
    for (int k = 0; k < q.fieldCount(); ++k) linha.append(q.field(k).value());
    resultado.append(linha);
  }
  q.close();
  return resultado;
}

inline QVector<QVariantList> linhas(BancoTeste& banco, const QString& sql, const QVariantMap& parametros = {}) {
  return linhas(banco.database(), sql, parametros);
}

// First column of the first row; null when there is none.
inline QVariant valor(db::Database& banco, const QString& sql, const QVariantMap& parametros = {}) {
  const QVector<QVariantList> l = linhas(banco, sql, parametros);
  return l.isEmpty() || l[0].isEmpty() ? QVariant() : l[0][0];
}

inline QVariant valor(BancoTeste& banco, const QString& sql, const QVariantMap& parametros = {}) {
  return valor(banco.database(), sql, parametros);
}
