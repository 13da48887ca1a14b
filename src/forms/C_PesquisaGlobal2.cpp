/*
 * Opens the shared "2" search on the caller's statement, wrapped by pesquisa::envolver, and
 * returns one column of the chosen row. Its search row lists Contendo first and has its button
 * enabled from the start.
 */
#include "C_PesquisaGlobal2.h"

#include "db/Query.h"

#include <QLineEdit>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaLinha(parent, QStringLiteral("F_PesquisaGlobal2"), true) {}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style) {
  resultField_ = ResultField;
  resultado_ = QVariant();
  abrir(pesquisa::envolver(SQL), DefaultField, DefaultOperator, Style);
  return exec() == QDialog::Accepted ? resultado_ : QVariant();
}

void TF_PesquisaGlobal2::lerResultado() {
  // ResultField is 1-based, so 3 reads field index 2. Outside 1..fieldCount, or with no rows, the
  // result stays null.
  db::Field* f = resultField_ >= 1 && resultField_ <= Query->fieldCount() ? &Query->field(resultField_ - 1) : nullptr;
  resultado_ = f && !Query->isEmpty() ? f->value() : QVariant();
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* e) {
  TF_PesquisaLinha::showEvent(e);
  // The panel is hidden in pgSingle style, so the search text gets focus only when it shows.
  if (Panel1->isVisible()) Word_Search->setFocus();
}
