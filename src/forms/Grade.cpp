/*
 * A row-selecting table bound to a query through a ModeloGrade it owns and replaces on each
 * setQuery. The query's current row and the view's current cell follow each other: the model's
 * linhaAtualMudou drives sincronizarLinha, the operator's moves drive setLinhaAtual, and
 * sincronizando_ keeps each from echoing back. Hidden columns and fixed widths are stored by
 * upper-cased field name and applied again after every model reset. Menus attached with anexarMenu
 * also lend their shortcuts to the grid, ahead of the window's own.
 */
#include "Grade.h"

#include "BarraFerramentas.h"
#include "db/Query.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

Grade::Grade(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(false);
  // Rows are a fixed 20 pixels high, with no row header, and the last column fills the remaining
  // width.
  verticalHeader()->setDefaultSectionSize(20);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  aparencia::aplicarSelecaoEscura(this);
  // A header click reports both the view column and its field name.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    Q_EMIT cliqueTitulo(coluna, campo(coluna));
  });
}

void Grade::setQuery(db::Query* query) {
  // The old model and selection model are taken before setModel replaces them, so both can be
  // freed afterwards.
  auto* antigo = modelo_;
  QItemSelectionModel* selecaoAntiga = selectionModel();
  modelo_ = new ModeloGrade(query, this);
  // The read-only flag is kept on the grid, so a model made later still gets what setReadOnly
  // asked for.
  modelo_->setSomenteLeitura(somenteLeitura_);
  setModel(modelo_);
  // The view leaves its former selection model to whoever set the model.
  delete selecaoAntiga;
  delete antigo;
  connect(modelo_, &db::QueryModel::linhaAtualMudou, this, &Grade::sincronizarLinha);
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
    // After each reset the stored hidden columns and widths are applied again and the current row
    // is matched to the query.
    aplicarColunas();
    if (this->query()) sincronizarLinha(this->query()->recNo());
  });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
    if (sincronizando_ || !atual.isValid()) return;
    // The operator moved: the query follows, and the grid's selection is the operator's.
    const QScopedValueRollback guarda(sincronizando_, true);
    modelo_->setLinhaAtual(atual.row());
  });
  aplicarColunas();
  if (query) sincronizarLinha(query->recNo());
}

// The query moved (or reopened): the grid's current row follows, in the same column,
// and is the one selected, unless the operator selected several rows: those stay.
void Grade::sincronizarLinha(int linha) {
  // A row outside the model, or a call raised while the grid itself is moving, is ignored.
  if (sincronizando_ || !modelo_ || linha < 0 || linha >= modelo_->rowCount()) return;
  const bool varias = selectionModel()->selectedRows().size() > 1;
  // Nothing to do when the row is already current and either selected or part of a multi-row
  // selection.
  if (currentIndex().row() == linha && (varias || selectionModel()->isRowSelected(linha))) return;
  int coluna = currentIndex().isValid() ? currentIndex().column() : -1;
  // The current column is kept; a hidden or missing one falls back to the first visible column, or
  // 0 when none is visible.
  if (coluna < 0 || isColumnHidden(coluna)) coluna = colunasVisiveis().value(0, 0);
  sincronizando_ = true;
  // With three rows selected and the query moving to row 5, NoUpdate moves only the current cell
  // and the three rows stay selected.
  const auto modo = varias ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  selectionModel()->setCurrentIndex(modelo_->index(linha, coluna), modo);
  sincronizando_ = false;
}

void Grade::setReadOnly(bool sim) {
  somenteLeitura_ = sim;
  if (modelo_) modelo_->setSomenteLeitura(sim);
  // An editable grid starts editing on a double-click, the platform's edit key or any typed key.
  setEditTriggers(sim ? QAbstractItemView::NoEditTriggers
                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void Grade::setSelecaoMultipla(bool sim) {
  setSelectionMode(sim ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> Grade::linhasSelecionadas() const {
  QList<int> linhas;
  if (!selectionModel()) return linhas;
  for (const QModelIndex& i : selectionModel()->selectedRows()) linhas << i.row();
  // selectedRows comes in selection order, so the rows are sorted ascending.
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

void Grade::setColunas(const QStringList& campos) {
  if (modelo_) modelo_->setColunas(campos);
}

void Grade::setTitulo(const QString& campo, const QString& titulo) {
  if (modelo_) modelo_->setTitulo(campo, titulo);
}

void Grade::setLargura(const QString& campo, int largura) {
  // Names are stored upper-cased so aplicarColunas matches them whatever the case; the same holds
  // for the hidden set.
  larguras_.insert(campo.toUpper(), largura);
  aplicarColunas();
}

void Grade::setFormato(const QString& campo, const QString& formato) {
  if (modelo_) modelo_->setFormato(campo, formato);
}

void Grade::setColunaOculta(const QString& campo, bool oculta) {
  if (oculta) {
    ocultas_.insert(campo.toUpper());
  } else {
    ocultas_.remove(campo.toUpper());
  }
  aplicarColunas();
}

void Grade::setCoresDaLinha(ModeloGrade::CoresDaLinha cores) {
  if (modelo_) modelo_->setCoresDaLinha(std::move(cores));
  viewport()->update();
}

void Grade::setColunaMarcacao(const QString& campo) {
  if (modelo_) modelo_->setColunaMarcacao(campo);
}

QString Grade::campo(int coluna) const { return modelo_ ? modelo_->campo(coluna) : QString(); }

int Grade::colunaDoCampo(const QString& nome) const {
  if (!modelo_) return -1;
  for (int c = 0; c < modelo_->columnCount(); ++c) {
    if (modelo_->campo(c).compare(nome, Qt::CaseInsensitive) == 0) return c;
  }
  return -1;
}

QList<int> Grade::colunasVisiveis() const {
  QList<int> colunas;
  if (!modelo_) return colunas;
  for (int v = 0; v < horizontalHeader()->count(); ++v) {
    // Walking visual positions gives the columns in the order shown, each as its logical index.
    const int c = horizontalHeader()->logicalIndex(v);
    if (!isColumnHidden(c)) colunas << c;
  }
  return colunas;
}

void Grade::aplicarColunas() {
  if (!modelo_) return;
  for (int c = 0; c < modelo_->columnCount(); ++c) {
    const QString nome = modelo_->campo(c).toUpper();
    setColumnHidden(c, ocultas_.contains(nome));
    // A column with no stored width keeps its own, and one taken off the hidden set is shown again
    // here.
    if (larguras_.contains(nome)) setColumnWidth(c, larguras_.value(nome));
  }
}

void Grade::ajustarLarguras() {
  resizeColumnsToContents();
  aplicarColunas();
  // Fitting sized the last column too: let it take the rest of the width again.
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setStretchLastSection(true);
}

void Grade::anexarMenu(QMenu* menu) {
  menus_ << menu;
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) {
    // The requested point is in viewport coordinates, hence the mapping to the screen.
    menu->popup(viewport()->mapToGlobal(p));
  });
}

QAction* Grade::acaoDoAtalho(const QKeyEvent* e) const {
  const QKeySequence tecla(e->keyCombination());
  for (QMenu* m : menus_) {
    for (QAction* a : m->actions()) {
      // The first match in attach order, then menu order, wins; an action without a shortcut never
      // matches.
      if (!a->shortcut().isEmpty() && a->shortcut() == tecla) return a;
    }
  }
  return nullptr;
}

bool Grade::event(QEvent* e) {
  // The grid's own menu wins over the window's items with the same keys.
  if (e->type() == QEvent::ShortcutOverride && acaoDoAtalho(static_cast<QKeyEvent*>(e))) {
    // Accepting the override sends the key on to keyPressEvent instead of firing the window's
    // shortcut.
    e->accept();
    return true;
  }
  return QTableView::event(e);
}

void Grade::keyPressEvent(QKeyEvent* e) {
  if (QAction* a = acaoDoAtalho(e)) {
    // A disabled action still takes the key, which neither triggers it nor reaches the table.
    if (a->isEnabled()) a->trigger();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void Grade::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  // A double-click on empty space below the rows emits nothing.
  if (indexAt(e->position().toPoint()).isValid()) Q_EMIT duploClique();
}
