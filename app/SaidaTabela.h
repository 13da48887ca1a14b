#pragma once

#include "SaidaSql.h"

#include <QStringList>

// "db sql" as a table for a person: a header, a dashed line, one line per row, numbers to
// the right, and the count at the end. The widths come from the first rows (kAmostra);
// a longer value further down widens only its own line.
class SaidaTabela : public SaidaSql {
 public:
  using SaidaSql::SaidaSql;

  void comecar(const QVector<db::Coluna>& colunas) override;
  void linha(const QVariant* valores) override;
  void terminar() override;

  static constexpr qsizetype kAmostra = 1000;

 private:
  void imprimirAmostra();
  void imprimir(const QStringList& textos);

  QVector<db::Coluna> colunas_;
  QVector<qsizetype> larguras_;
  QList<QStringList> amostra_;
  bool amostraImpressa_ = false;
  qint64 linhas_ = 0;
};
