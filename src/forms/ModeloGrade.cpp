/*
 * Adds per-column display formats, per-row colours and a check-box column on top of the query
 * model. data answers colours first, then the check column, then a row or column format, and
 * otherwise leaves it to the base model. setData writes the check column into the query itself.
 * Field names are compared in upper case.
 */
#include "ModeloGrade.h"

#include "db/Field.h"
#include "db/Query.h"

ModeloGrade::ModeloGrade(db::Query* query, QObject* parent) : db::QueryModel(query, parent), query_(query) {}

void ModeloGrade::setFormato(const QString& campo, const QString& formato) {
  formatos_.insert(campo.toUpper(), formato);
  // All cells are reported changed, so views redraw with the new format.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModeloGrade::setSomenteLeitura(bool sim) {
  somenteLeitura_ = sim;
  db::QueryModel::setSomenteLeitura(sim);
}

bool ModeloGrade::ehMarcacao(int coluna) const {
  return !marcacao_.isEmpty() && campo(coluna).toUpper() == marcacao_;
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || !query_) return {};
  db::Field* f = query_->findField(campo(indice.column()));
  if (!f) return {};
  if ((papel == Qt::BackgroundRole || papel == Qt::ForegroundRole) && cores_) {
    const Cores c = cores_(indice.row());
    const QColor& cor = papel == Qt::BackgroundRole ? c.fundo : c.texto;
    // An invalid colour returns no value, so the view uses its own.
    return cor.isValid() ? QVariant(cor) : QVariant();
  }
  // The value is read from the query's cache by row and field index, without moving the current
  // record.
  const QVariant& bruto = query_->valor(indice.row(), f->index());
  if (ehMarcacao(indice.column())) {
    // Only the text "1" shows as checked.
    if (papel == Qt::CheckStateRole) return bruto.toString() == QStringLiteral("1") ? Qt::Checked : Qt::Unchecked;
    if (papel == Qt::DisplayRole || papel == Qt::EditRole) return {};
    if (papel == Qt::TextAlignmentRole) return Qt::AlignCenter;
  }
  if (papel == Qt::DisplayRole) {
    QString formato = formatoDaLinha_ ? formatoDaLinha_(indice.row(), f->fieldName().toUpper()) : QString();
    // The row format wins; an empty answer falls back to the column's format, and with neither the
    // base model formats the value.
    if (formato.isEmpty()) formato = formatos_.value(f->fieldName().toUpper());
    if (!formato.isEmpty()) return db::textoDeExibicao(bruto, f->dataType(), formato);
  }
  // An editor starts from the plain value ("1234,5"), never from the formatted one.
  if (papel == Qt::EditRole) return db::textoDeExibicao(bruto, f->dataType(), QString());
  return db::QueryModel::data(indice, papel);
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
  Qt::ItemFlags f = db::QueryModel::flags(indice);
  if (indice.isValid() && ehMarcacao(indice.column())) {
    // The check column cannot be edited as text; it is toggled through setData with the
    // check-state role.
    f &= ~Qt::ItemIsEditable;
    f |= Qt::ItemIsUserCheckable;
  }
  return f;
}

bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  if (!indice.isValid() || !query_) return false;
  if (ehMarcacao(indice.column())) {
    if (papel != Qt::CheckStateRole) return false;
    db::Query& q = *query_;
    // The query moves to the clicked row, and the change is posted at once, so each click is saved
    // by itself.
    if (q.recNo() != indice.row()) q.setRecNo(indice.row());
    q.edit();
    q.fieldByName(campo(indice.column())).setAsString(valor.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    q.post();
    return true;
  }
  return db::QueryModel::setData(indice, valor, papel);
}
