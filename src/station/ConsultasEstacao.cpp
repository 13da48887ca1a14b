/*
 * Caches one prepared query per statement name, created on first use from the file named at
 * construction and rebound before every run. linha, linhas and valor open the query, copy rows
 * into maps keyed by upper-case column name, and close it again, so no result set stays open
 * between calls.
 */
#include "ConsultasEstacao.h"

#include "db/Sentencas.h"

ConsultasEstacao::ConsultasEstacao(QString arquivo) : arquivo_(std::move(arquivo)) {}

db::Query& ConsultasEstacao::preparada(const QString& nome, const QVariantMap& parametros) {
  auto& q = consultas_[nome];
  if (!q) {
    q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->setSql(db::linhasSentenca(arquivo_, nome));
  }
  q->close();
  // Each parameter's name is upper-cased before lookup, so map keys must be upper-case to match. A
  // key in any other case leaves the parameter null.
  for (db::Param& p : q->params()) p.setValue(parametros.value(p.name().toUpper()));
  return *q;
}

QVariantMap ConsultasEstacao::linhaAtual(db::Query& q) {
  QVariantMap linha;
  if (!q.active() || q.isEmpty()) return linha;
  // If two columns match after upper-casing, the later column's value replaces the earlier one in
  // the map.
  for (int k = 0; k < q.fieldCount(); ++k) linha.insert(q.field(k).fieldName().toUpper(), q.field(k).value());
  return linha;
}

QVariantMap ConsultasEstacao::linha(const QString& nome, const QVariantMap& parametros) {
  db::Query& q = preparada(nome, parametros);
  q.open();
  QVariantMap l = linhaAtual(q);
  q.close();
  return l;
}

QList<QVariantMap> ConsultasEstacao::linhas(const QString& nome, const QVariantMap& parametros) {
  db::Query& q = preparada(nome, parametros);
  q.open();
  QList<QVariantMap> todas;
  for (q.first(); !q.eof(); q.next()) todas << linhaAtual(q);
  q.close();
  return todas;
}

QVariant ConsultasEstacao::valor(const QString& nome, const QVariantMap& parametros) {
  db::Query& q = preparada(nome, parametros);
  q.open();
  const QVariant v = q.isEmpty() ? QVariant() : q.field(0).value();
  q.close();
  return v;
}

void ConsultasEstacao::executar(const QString& nome, const QVariantMap& parametros) { preparada(nome, parametros).execSql(); }
