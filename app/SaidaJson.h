#pragma once

#include "SaidaSql.h"

// "db sql --json": {"colunas": [{"nome": ..., "tipo": ...}, ...], "linhas": [[...], ...]}
// Each row is an array in the order of "colunas" (two columns of one name both survive),
// written on a line of its own. Numbers are JSON numbers, dates "yyyy-MM-dd HH:mm:ss",
// blobs base64, NULL null.
class SaidaJson : public SaidaSql {
 public:
  using SaidaSql::SaidaSql;

  void comecar(const QVector<db::Coluna>& colunas) override;
  void linha(const QVariant* valores) override;
  void terminar() override;

 private:
  void valor(const QVariant& v, db::Tipo tipo);
  void texto(const QString& s);

  QVector<db::Tipo> tipos_;
  bool primeira_ = true;
};
