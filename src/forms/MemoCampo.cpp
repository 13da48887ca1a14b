/*
 * Binds the editor both ways to a named field of a query: carregar shows the current record's text
 * whenever the query opens, scrolls or changes its row, and digitado writes each edit back,
 * putting a browsing query into edit first. The two flags keep each direction from setting off the
 * other.
 */
#include "MemoCampo.h"

#include "db/Query.h"

MemoCampo::MemoCampo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &MemoCampo::digitado);
}

void MemoCampo::setCampo(db::Query* query, const QString& campo) {
  // The old query's signals are cut so it no longer reloads this editor.
  if (query_) disconnect(query_, nullptr, this, nullptr);
  query_ = query;
  campo_ = campo;
  if (query) {
    connect(query, &db::Query::aberta, this, &MemoCampo::carregar);
    connect(query, &db::Query::rolou, this, &MemoCampo::carregar);
    connect(query, &db::Query::linhaAlterada, this, [this] {
      if (!gravando_) carregar();
    });
  }
  carregar();
}

void MemoCampo::carregar() {
  db::Field* f = query_ && query_->active() ? query_->findField(campo_) : nullptr;
  carregando_ = true;
  setPlainText(f ? f->asString() : QString());
  carregando_ = false;
}

void MemoCampo::digitado() {
  if (carregando_ || !query_ || !query_->active() || isReadOnly()) return;
  db::Field& f = query_->fieldByName(campo_);
  // Unchanged text leaves the query in its state.
  if (f.asString() == toPlainText()) return;
  gravando_ = true;
  try {
    if (query_->state() == db::Query::Estado::Navegando) query_->edit();
    f.setAsString(toPlainText());
  } catch (...) {
    // The flag is cleared before rethrowing so later row changes still reload.
    gravando_ = false;
    throw;
  }
  gravando_ = false;
}
