/*
 * Implements the general search dialog over a statement the caller puts in its query. Each show
 * clears the text, shows or hides the search panel according to WordSearch, and runs Pesquisa.
 * Pesquisa closes the query, binds the pattern to the wordsearch parameter when the parameter
 * exists and WordSearch is on, and reopens it. On OK lerResultado copies every column of the
 * current row into Results, and Open returns column ResultField of it. A click on a column title
 * reorders the rows by that column; on a database error it restores the previous statement and
 * aborts.
 */
#include "C_PesquisaGlobal.h"

#include "Grade.h"
#include "SentencaPesquisa.h"
#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
const QString kParametro = QStringLiteral("wordsearch");
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaBase(parent, QStringLiteral("F_PesquisaGlobal")) {
  Word_Search->setText(QStringLiteral("%"));
  Label1 = new QLabel(Panel1);
  RadioButton1 = new QRadioButton(Panel1);
  RadioButton2 = new QRadioButton(Panel1);
  RadioButton3 = new QRadioButton(Panel1);
  RadioButton1->setChecked(true);
  B_Localiza = new QPushButton(Panel1);
  B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
  B_Localiza->setAutoDefault(false);
  B_Localiza->setEnabled(false);
  connect(B_Localiza, &QPushButton::clicked, this, [this] { Pesquisa(); });
  connect(Word_Search, &QLineEdit::textChanged, B_Localiza, [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });
  QHBoxLayout* l = linhaPesquisa();
  l->addWidget(Word_Search, 1);
  l->addWidget(Label1);
  l->addWidget(RadioButton1);
  l->addWidget(RadioButton2);
  l->addWidget(RadioButton3);
  l->addWidget(B_Localiza);
  textos();
}

void TF_PesquisaGlobal::textos() {
  Label1->setText(tr("Modo de Pesquisa:"));
  RadioButton1->setText(tr("Conteúdo"));
  RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
  RadioButton2->setText(tr("Iniciado por"));
  RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
  RadioButton3->setText(tr("Finalizado por"));
  RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
  B_Localiza->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal::changeEvent(QEvent* e) {
  TF_PesquisaBase::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) textos();
}

QVariant TF_PesquisaGlobal::Open() {
  Results.clear();
  // Results.value gives a null QVariant for an index out of range, so ResultField 0, or one past
  // the last column, returns null. Example: ResultField 2 reads Results[1].
  return exec() == QDialog::Accepted ? Results.value(ResultField - 1) : QVariant();
}

QString TF_PesquisaGlobal::padraoDigitado() const {
  const QString t = Word_Search->text().trimmed().toUpper();
  // Example: "ab " becomes "AB%" with Iniciado por, "%AB" with Finalizado por and "%AB%" with
  // Conteúdo.
  if (RadioButton2->isChecked()) return t + u'%';
  if (RadioButton3->isChecked()) return u'%' + t;
  return u'%' + t + u'%';
}

void TF_PesquisaGlobal::showEvent(QShowEvent* e) {
  TF_PesquisaBase::showEvent(e);
  // Because the text is cleared before Pesquisa, the first search of each show binds "%%" for
  // Conteúdo and "%" for the other modes, so it matches every row.
  Word_Search->clear();
  Panel1->setVisible(WordSearch);
  Pesquisa1->setEnabled(WordSearch);
  if (WordSearch) Word_Search->setFocus();
  Pesquisa();
}

bool TF_PesquisaGlobal::Pesquisa() {
  Query->close();
  if (db::Param* p = Query->findParam(kParametro); p && WordSearch) p->setAsString(padraoDigitado());
  Query->open();
  // Always true: this search never stops on its own and never accepts a row.
  return true;
}

void TF_PesquisaGlobal::lerResultado() {
  Results.clear();
  // With no rows Results stays empty, so Open returns null even on OK.
  if (Query->isEmpty()) return;
  for (int k = 0; k < Query->fieldCount(); ++k) Results << Query->field(k).value();
}

void TF_PesquisaGlobal::ordenar(int coluna) {
  const QString campo = DBGrid1->campo(coluna);
  if (campo.isEmpty()) return;
  const QStringList anterior = Query->sql();
  try {
    // ordenaTextoLivre works on the whole statement text, and its result is split back into lines
    // for reabrir.
    reabrir(pesquisa::ordenaTextoLivre(Query->sqlText(), campo).split(u'\n'));
  } catch (const db::Error&) {
    Operador::atual().informar({tr("Erro no filtro!"), Operador::Tipo::Erro});
    // The previous lines are reopened so the grid shows the rows it had before, and Abort then
    // ends the handling of the click.
    reabrir(anterior);
    throw Abort();
  }
}
