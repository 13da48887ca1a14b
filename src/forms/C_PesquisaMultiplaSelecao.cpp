/*
 * Runs a multi-select search over the caller's statement. The constructor turns the dialog's query
 * into a cache-only one whose SEL column the grid shows as a tick box, and adds three buttons that
 * rewrite SEL on every cached row through marcarLinhas. Open stores the result column, clears the
 * last answer, opens the wrapped statement through abrir and hands back resultado_ only when the
 * dialog is accepted. The lerResultado override fills resultado_ with valoresMarcados, which
 * collects the display text of one column from the ticked rows.
 */
#include "C_PesquisaMultiplaSelecao.h"

#include "Grade.h"
#include "db/Query.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// SEL holds "1" for a ticked row and "0" for an unticked one.
const QString kSel = QStringLiteral("SEL");
const QString kMarcado = QStringLiteral("1");
const QString kDesmarcado = QStringLiteral("0");
// An in-memory list: ticking rows changes only the cache.
const db::UpdateSql kSemGravacao;

// Ticks the rows of the query's cache, row by row.
void marcarLinhas(db::Query& q, const std::function<QString(const QString&)>& novo) {
  if (!q.active() || q.isEmpty()) return;
  // The bookmark taken here is how the row the operator was on is restored once every row has been
  // rewritten.
  const db::Query::Bookmark onde = q.bookmark();
  q.first();
  while (!q.eof()) {
    // Each row is put in edit, changed and posted before moving on, so the cursor never leaves a
    // row still being edited.
    q.edit();
    db::Field& sel = q.fieldByName(kSel);
    // novo gets the row's current SEL text; inverting maps "1" to "0" and any other value, blank
    // included, to "1".
    sel.setAsString(novo(sel.asString()));
    q.post();
    q.next();
  }
  q.gotoBookmark(onde);
}
}  // namespace

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget* parent)
    : TF_PesquisaLinha(parent, QStringLiteral("F_PesquisaMultiplaSelecao"), false) {
  Query->setObjectName(QStringLiteral("QueryConsulta"));
  // Cached updates plus the empty update object keep the ticks in memory only.
  Query->setCachedUpdates(true);
  Query->setUpdateObject(&kSemGravacao);
  DBGrid1->setColunaMarcacao(kSel);
  DBGrid1->setTitulo(kSel, QString());

  // The button row is added under what Corpo already holds; the unchecked cast below requires
  // Corpo's layout to be a QVBoxLayout.
  b_SelecionarTodos = new QPushButton(tr("Selecionar Todos"), Corpo);
  b_DesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), Corpo);
  b_InverterSelecao = new QPushButton(tr("Inverter Seleção"), Corpo);
  auto* botoes = new QHBoxLayout;
  botoes->setContentsMargins(6, 0, 6, 6);
  for (QPushButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
    // Without auto-default, Enter does not press these buttons, and tab-only focus keeps a mouse
    // click from taking the focus off the grid.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    botoes->addWidget(b);
  }
  botoes->addStretch();
  static_cast<QVBoxLayout*>(Corpo->layout())->addLayout(botoes);
  connect(b_SelecionarTodos, &QPushButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick);
  connect(b_DesmarcarTodos, &QPushButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick);
  connect(b_InverterSelecao, &QPushButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& SQL, int ResultField, int DefaultField,
                                                           int DefaultOperator, const QString& OrderField) {
  // Clearing the answer means an accepted dialog returns only what this run read, never a previous
  // call's list.
  resultField_ = ResultField;
  resultado_.reset();
  abrir(pesquisa::envolverSelecao(SQL, OrderField), DefaultField, DefaultOperator, pgWordSearch);
  // Cancel gives nullopt; an accept gives resultado_, which stays nullopt if nothing was read.
  return exec() == QDialog::Accepted ? resultado_ : std::nullopt;
}

QStringList TF_PesquisaMultiplaSelecao::colunasPesquisaveis() const {
  QStringList c = Query->fieldNames();
  // SEL is not offered as a search column, whatever its letter case.
  c.removeIf([](const QString& n) { return n.compare(kSel, Qt::CaseInsensitive) == 0; });
  return c;
}

void TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick() {
  marcarLinhas(*Query, [](const QString&) { return kMarcado; });
}

void TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick() {
  marcarLinhas(*Query, [](const QString&) { return kDesmarcado; });
}

void TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick() {
  marcarLinhas(*Query, [](const QString& v) { return v == kMarcado ? kDesmarcado : kMarcado; });
}

QStringList TF_PesquisaMultiplaSelecao::valoresMarcados(db::Query& q, int campo) {
  QStringList valores;
  // With SEL as field 0, a ResultField of 1 reads field 1, the caller's first column; an index
  // outside the fields gives an empty list.
  if (!q.active() || campo < 0 || campo >= q.fieldCount()) return valores;
  const int sel = q.fieldByName(kSel).index();
  for (int linha = 0; linha < q.recordCount(); ++linha) {
    // A lone row is the answer, ticked or not.
    if (q.recordCount() == 1 || q.valor(linha, sel).toString() == kMarcado) {
      // The value is turned into display text by the field's data type, with no format given.
      valores << db::textoDeExibicao(q.valor(linha, campo), q.field(campo).dataType(), QString());
    }
  }
  return valores;
}

void TF_PesquisaMultiplaSelecao::lerResultado() { resultado_ = valoresMarcados(*Query, resultField_); }
