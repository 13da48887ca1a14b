/*
 * Runs the report search dialog. Open consumes parametrosPesquisa and resets it at once. It picks
 * the active column, either the one named or ATIVO, resets the situation boxes without firing a
 * search, and opens the wrapped statement. Each search adds an active or inactive condition
 * through condicaoExtra, and rows whose active column is not "1" are coloured red. The query keeps
 * its edits cached, so the SEL tick column can be posted in memory. On OK the dialog gathers the
 * ticked values or the current one.
 */
#include "C_PesquisaGlobal5Report.h"

#include "C_PesquisaMultiplaSelecao.h"
#include "Grade.h"
#include "base/Operador.h"
#include "db/Query.h"

#include <QEvent>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
const QString kSel = QStringLiteral("SEL");
const db::UpdateSql kSemGravacao;
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaLinha(parent, QStringLiteral("F_PesquisaGlobal5Report"), false) {
  Query->setCachedUpdates(true);
  Query->setUpdateObject(&kSemGravacao);
  DBGrid1->setColunaMarcacao(kSel);
  DBGrid1->setTitulo(kSel, QString());
  DBGrid1->setCoresDaLinha([this](int linha) -> ModeloGrade::Cores {
    if (campoAtivo_.isEmpty()) return {};
    db::Field* f = Query->findField(campoAtivo_);
    // A missing column, or a value of "1", leaves the default colours; any other value, null
    // included, colours the row red.
    if (!f || Query->valor(linha, f->index()).toString() == QStringLiteral("1")) return {};
    return {QColor(), QColor(Qt::red)};
  });

  PanelAtivo = new QWidget(Corpo);
  auto* l = new QHBoxLayout(PanelAtivo);
  l->setContentsMargins(6, 0, 6, 0);
  cbAtivos = new QCheckBox(PanelAtivo);
  cbInativos = new QCheckBox(PanelAtivo);
  cbAtivos->setText(tr("Ativos"));
  cbInativos->setText(tr("Inativos"));
  l->addWidget(cbAtivos);
  l->addWidget(cbInativos);
  l->addStretch();
  // Index 1 places the situation boxes between the search panel and the grid in the body's column.
  static_cast<QVBoxLayout*>(Corpo->layout())->insertWidget(1, PanelAtivo);
  // Ticking either situation searches again.
  connect(cbAtivos, &QCheckBox::toggled, this, [this] { Pesquisa(); });
  connect(cbInativos, &QCheckBox::toggled, this, [this] { Pesquisa(); });
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
  TParametrosPesquisa p = parametrosPesquisa;
  parametrosPesquisa = TParametrosPesquisa();
  resultado_.reset();
  campoAtivo_ = p.nomeCampoAtivo;
  // The fallback only looks at the statement text, so any occurrence of "ATIVO", for instance
  // inside "INATIVO", turns the filter on.
  if (campoAtivo_.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO"))) campoAtivo_ = QStringLiteral("ATIVO");
  {
    const QSignalBlocker a(cbAtivos);
    const QSignalBlocker i(cbInativos);
    cbAtivos->setChecked(true);
    cbInativos->setChecked(false);
  }
  PanelAtivo->setVisible(!campoAtivo_.isEmpty());
  DBGrid1->setColunaOculta(kSel, !p.utilizaMultiplasSelecao);
  DBGrid1->setSelecaoMultipla(false);
  resultField_ = p.ResultField.toInt();
  multipla_ = p.utilizaMultiplasSelecao;
  // estilo_ is set after abrir; showEvent only reads it once exec shows the dialog.
  abrir(pesquisa::envolverRelatorio(p.Sql, true), p.DefaultField.toInt(), p.DefaultOperator.toInt(), p.Style);
  estilo_ = p.Style;
  return exec() == QDialog::Accepted ? resultado_ : std::nullopt;
}

QStringList TF_PesquisaGlobal5Report::colunasPesquisaveis() const {
  QStringList c = Query->fieldNames();
  c.removeIf([](const QString& n) { return n.compare(kSel, Qt::CaseInsensitive) == 0; });
  return c;
}

bool TF_PesquisaGlobal5Report::condicaoExtra(QString* condicao) {
  if (campoAtivo_.isEmpty()) return true;
  const bool ativos = cbAtivos->isChecked();
  const bool inativos = cbInativos->isChecked();
  // When neither box is ticked, a message is shown and Pesquisa returns false without searching.
  if (!ativos && !inativos) {
    Operador::informacao(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    return false;
  }
  // With both ticked no condition is added, so every row comes back. Example: with only Ativos
  // ticked and column ATIVO, the condition is the quoted name followed by " = 1 ".
  if (ativos != inativos) *condicao = pesquisa::nomeEntreAspas(campoAtivo_) + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
  return true;
}

void TF_PesquisaGlobal5Report::duploClique() {
  // In multiple mode a double click ticks the row first, so that row is among the values returned.
  if (multipla_ && !Query->isEmpty()) {
    Query->edit();
    Query->fieldByName(kSel).setAsString(QStringLiteral("1"));
    Query->post();
  }
  B_OKClick();
}

void TF_PesquisaGlobal5Report::lerResultado() {
  if (multipla_) {
    resultado_ = TF_PesquisaMultiplaSelecao::valoresMarcados(*Query, resultField_);
    return;
  }
  QStringList um;
  // The single value comes from field index resultField_ itself, so ResultField 1 reads the second
  // column. Outside 1..fieldCount-1, or with no rows, the list stays empty.
  if (!Query->isEmpty() && resultField_ >= 1 && resultField_ < Query->fieldCount()) um << Query->field(resultField_).asString();
  resultado_ = um;
}

void TF_PesquisaGlobal5Report::changeEvent(QEvent* e) {
  TF_PesquisaLinha::changeEvent(e);
  // The null check covers a change event that arrives before the constructor has created the
  // boxes.
  if (e->type() != QEvent::LanguageChange || !cbAtivos) return;
  cbAtivos->setText(tr("Ativos"));
  cbInativos->setText(tr("Inativos"));
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* e) {
  TF_PesquisaLinha::showEvent(e);
  if (estilo_ == pgWordSearch) {
    Word_Search->setFocus();
    // Selecting the text lets the first keystroke replace the previous search; in pgSingle style
    // the grid takes focus instead.
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}
