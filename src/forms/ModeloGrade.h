#pragma once

#include "db/Query.h"
#include "db/QueryModel.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>

namespace db {
class Query;
}

// The grids' model: the query model plus what the plant's grids showed on top of it: a
// display format per column (",0.000", "000", "dd/mm/yyyy"), colours per row, and a
// check column stored as "1"/"0" in the query's cache.
class ModeloGrade : public db::QueryModel {
  Q_OBJECT

 public:
  struct Cores {
    QColor fundo;
    QColor texto;
  };
  using CoresDaLinha = std::function<Cores(int linha)>;

  explicit ModeloGrade(db::Query* query, QObject* parent = nullptr);

  db::Query* query() const { return query_; }
  void setFormato(const QString& campo, const QString& formato);
  QString formato(const QString& campo) const { return formatos_.value(campo.toUpper()); }
  void setCoresDaLinha(CoresDaLinha cores) { cores_ = std::move(cores); }
  // A format that depends on the row (a quantity in kilograms or in units); an empty
  // answer leaves the column's own format.
  using FormatoDaLinha = std::function<QString(int linha, const QString& campo)>;
  void setFormatoDaLinha(FormatoDaLinha formato) { formatoDaLinha_ = std::move(formato); }
  // The column shown as a check box; it stays editable in a read-only grid.
  void setColunaMarcacao(const QString& campo) { marcacao_ = campo.toUpper(); }
  bool ehMarcacao(int coluna) const;
  bool somenteLeitura() const { return somenteLeitura_; }
  void setSomenteLeitura(bool sim);

  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

 private:
  QPointer<db::Query> query_;
  QHash<QString, QString> formatos_;
  CoresDaLinha cores_;
  FormatoDaLinha formatoDaLinha_;
  QString marcacao_;
  bool somenteLeitura_ = true;
};
