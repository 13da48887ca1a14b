/*
 * Opens the "5" search on the caller's statement, wrapped with an optional order column, and
 * returns one column of the chosen row. A ROWID column is hidden in the grid and kept out of the
 * searchable columns, and a search that leaves exactly one row accepts it.
 */
#include "C_PesquisaGlobal5.h"

#include "Grade.h"
#include "db/Query.h"

#include <QLineEdit>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaLinha(parent, QStringLiteral("F_PesquisaGlobal5"), false) {
  DBGrid1->setColunaOculta(QStringLiteral("ROWID"));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField) {
  resultField_ = ResultField;
  resultado_ = QVariant();
  estilo_ = Style;
  abrir(pesquisa::envolver(SQL, OrderField), DefaultField, DefaultOperator, Style);
  return exec() == QDialog::Accepted ? resultado_ : QVariant();
}

QStringList TF_PesquisaGlobal5::colunasPesquisaveis() const {
  QStringList c = Query->fieldNames();
  // The comparison ignores case, so "rowid" is dropped as well.
  c.removeIf([](const QString& n) { return n.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0; });
  return c;
}

void TF_PesquisaGlobal5::lerResultado() {
  // As in the "2" dialog: 1-based, and null outside the columns or when there are no rows.
  db::Field* f = resultField_ >= 1 && resultField_ <= Query->fieldCount() ? &Query->field(resultField_ - 1) : nullptr;
  resultado_ = f && !Query->isEmpty() ? f->value() : QVariant();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* e) {
  TF_PesquisaLinha::showEvent(e);
  if (estilo_ == pgWordSearch) {
    Word_Search->setFocus();
    // Selecting the text lets the operator's first keystroke replace the previous search.
    Word_Search->selectAll();
  } else {
    // In pgSingle style the panel is hidden, so the grid takes focus.
    DBGrid1->setFocus();
  }
}
