/*
 * Binds a line edit to one query field. setCampo ties the query's open, close, scroll and
 * row-change signals to carregar, which shows the field's text, and typing runs digitado and then
 * gravarNoCampo, which writes the text into the record. gravando_ keeps the row change caused by
 * that write from reloading the text under the cursor, and saidaSuspensa_ lets executarSaida clear
 * the focus without running the exit twice.
 */
#include "EditCampo.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QFocusEvent>

EditCampo::EditCampo(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &EditCampo::digitado);
}

void EditCampo::setCampo(db::Query* query, const QString& campo) {
  // Only one query is followed at a time: every connection from the former one to this edit is
  // dropped.
  if (query_) disconnect(query_, nullptr, this, nullptr);
  query_ = query;
  campo_ = campo;
  if (query) {
    connect(query, &db::Query::aberta, this, &EditCampo::carregar);
    connect(query, &db::Query::fechada, this, &EditCampo::carregar);
    connect(query, &db::Query::rolou, this, &EditCampo::carregar);
    connect(query, &db::Query::linhaAlterada, this, [this] {
      if (!gravando_) carregar();
    });
  }
  carregar();
}

void EditCampo::carregar() {
  db::Field* f = query_ && query_->active() ? query_->findField(campo_) : nullptr;
  setText(f ? f->asString() : QString());
}

void EditCampo::digitado(const QString& texto) {
  if (maiusculas_ && texto != texto.toUpper()) {
    // Replacing the text moves the cursor to the end, so its position is put back.
    const int cursor = cursorPosition();
    setText(texto.toUpper());
    setCursorPosition(cursor);
  }
  // While typing a number may be half written ("12,"): it is checked when leaving.
  try {
    gravarNoCampo();
  } catch (const db::Error&) {
  }
}

void EditCampo::gravarNoCampo() {
  if (!query_ || !query_->active() || isReadOnly()) return;
  db::Field& f = query_->fieldByName(campo_);
  // An unchanged value leaves the query alone, so simply passing through a field does not put the
  // record in edit.
  if (f.asString() == text()) return;
  gravando_ = true;
  try {
    // Only browsing is switched to editing; in any other state the value is written as it stands.
    if (query_->state() == db::Query::Estado::Navegando) query_->edit();
    f.setAsString(text());
  } catch (...) {
    gravando_ = false;
    throw;
  }
  gravando_ = false;
}

void EditCampo::executarSaida() {
  saidaSuspensa_ = true;
  clearFocus();
  saidaSuspensa_ = false;
  gravarNoCampo();
  Q_EMIT saiu();
  // The focus comes back only when the edit can still take it.
  if (isEnabled() && isVisible()) setFocus();
}

void EditCampo::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Only leaving for another control of the window counts, not the window losing focus.
  if (saidaSuspensa_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  gravarNoCampo();
  Q_EMIT saiu();
}
