#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class Query;

// Shows a query in a grid: one row per record, one column per field (or the fields
// chosen), display text through each field's displayFormat. The query is read gradually:
// the rows come a block at a time as the view scrolls to them. The view's current row and
// the query's current record follow each other through setLinhaAtual() and the signal
// linhaAtualMudou().
class QueryModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit QueryModel(Query* query, QObject* parent = nullptr);

  // Fields shown, by name, in order; empty shows every field.
  void setColunas(const QStringList& campos);
  void setTitulo(const QString& campo, const QString& titulo);
  QString campo(int coluna) const;

  // The rows read so far: a query read gradually brings more as the view scrolls.
  int rowCount(const QModelIndex& pai = {}) const override;
  bool canFetchMore(const QModelIndex& pai) const override;
  void fetchMore(const QModelIndex& pai) override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

  void setSomenteLeitura(bool sim) { somenteLeitura_ = sim; }
  // Moves the query to a row (the view's selection changed).
  void setLinhaAtual(int linha);

 Q_SIGNALS:
  void linhaAtualMudou(int linha);

 private:
  int indiceCampo(int coluna) const;

  QPointer<Query> query_;
  QStringList colunas_;
  QHash<QString, QString> titulos_;
  bool somenteLeitura_ = true;
};

}  // namespace db
