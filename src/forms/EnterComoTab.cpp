#include "EnterComoTab.h"

#include "Grade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace enter {

namespace {

QAbstractItemView* gradeDe(QWidget* w) {
  // The focus may be in a cell's editor: the grid is an ancestor.
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* v = qobject_cast<QAbstractItemView*>(p)) return v;
    if (p->isWindow()) break;
  }
  return nullptr;
}

bool ehMemo(QWidget* w) {
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
  return false;
}

// The next column of the same row, the first after the last (hidden columns skipped).
void proximaColuna(QAbstractItemView* v) {
  QList<int> colunas;
  if (auto* g = qobject_cast<Grade*>(v)) {
    colunas = g->colunasVisiveis();
  } else if (v->model()) {
    for (int c = 0; c < v->model()->columnCount(); ++c) colunas << c;
  }
  const QModelIndex atual = v->currentIndex();
  if (colunas.isEmpty() || !atual.isValid()) return;
  const qsizetype i = colunas.indexOf(atual.column());
  const int destino = colunas[(i + 1) % colunas.size()];
  // Moving the current cell commits an open editor first.
  v->selectionModel()->setCurrentIndex(atual.sibling(atual.row(), destino), QItemSelectionModel::NoUpdate);
}

}  // namespace

bool ehEnter(const QKeyEvent* e) {
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

void proximoControle(QWidget* janela) {
  QWidget* inicio = QApplication::focusWidget();
  if (!inicio || inicio->window() != janela) inicio = janela;
  for (QWidget* w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
    if (w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool tratar(QWidget* janela, QKeyEvent* e, Modo modo) {
  if (!ehEnter(e)) return false;
  QWidget* foco = QApplication::focusWidget();
  if (modo != Modo::Sempre) {
    if (qobject_cast<QAbstractButton*>(foco)) return false;
    if (modo == Modo::RespeitaMemo && ehMemo(foco)) return false;
    if (QAbstractItemView* v = gradeDe(foco)) {
      // A grid whose own menu puts an action on Enter keeps it.
      if (auto* g = qobject_cast<Grade*>(v); g && g->acaoDoAtalho(e)) return false;
      proximaColuna(v);
      return true;
    }
  }
  proximoControle(janela);
  return true;
}

}  // namespace enter
