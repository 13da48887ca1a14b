/*
 * Builds the search row shared by the "2", "5" and report dialogs: a column list, a comparison
 * list, a case choice and a search button beside the text. abrir reopens the query with the given
 * lines and fits the columns. It shows the panel and fills the column list only in pgWordSearch
 * style. Pesquisa gathers the choices into a pesquisa::Busca and lets the subclass add its
 * condition. It then rewrites the statement with aplicarBusca, binds the value and reopens, and
 * depoisDaPesquisa decides what follows. A click on a title reorders the rows by that column.
 */
#include "C_PesquisaLinha.h"

#include "Grade.h"
#include "db/Query.h"

#include <QEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using pesquisa::Comparacao;

TF_PesquisaLinha::TF_PesquisaLinha(QWidget* parent, const QString& nome, bool ordemDialogo2) : TF_PesquisaBase(parent, nome) {
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setMinimumWidth(140);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // The "2" dialog lists Contendo first and the others list Iniciado first. DefaultOperator
  // indexes this order, so 1 means Contendo in one and Iniciado in the others.
  comparacoes_ = ordemDialogo2 ? QList<Comparacao>{Comparacao::Contendo, Comparacao::Iniciado, Comparacao::Finalizado}
                               : QList<Comparacao>{Comparacao::Iniciado, Comparacao::Finalizado, Comparacao::Contendo};
  comparacoes_ += {Comparacao::Igual, Comparacao::Menor, Comparacao::MenorIgual, Comparacao::Maior, Comparacao::MaiorIgual,
                   Comparacao::Diferente};
  // The items are added blank; textos captions them from comparacoes_, so a language change
  // retranslates them in place.
  for (int k = 0; k < comparacoes_.size(); ++k) ComboBox2->addItem(QString());
  RadioMaiuscula = new QRadioButton(Panel1);
  RadioMinuscula = new QRadioButton(Panel1);
  RadioIdentico = new QRadioButton(Panel1);
  RadioMaiuscula->setChecked(true);
  dialogo2_ = ordemDialogo2;
  B_Localiza = new QPushButton(Panel1);
  B_Localiza->setObjectName(ordemDialogo2 ? QStringLiteral("B_Pesquisa") : QStringLiteral("B_Localiza"));
  // Outside the "2" dialog the button waits for a text.
  B_Localiza->setEnabled(ordemDialogo2);
  B_Localiza->setAutoDefault(false);
  connect(B_Localiza, &QPushButton::clicked, this, [this] { Pesquisa(); });
  // Typed text enables the button and an empty text disables it, in the "2" dialog too once its
  // text changes.
  connect(Word_Search, &QLineEdit::textChanged, B_Localiza, [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });

  QHBoxLayout* l = linhaPesquisa();
  rotulo_ = new QLabel(Panel1);
  rotulo_->setBuddy(Word_Search);
  l->addWidget(rotulo_);
  l->addWidget(Word_Search, 1);
  l->addWidget(ComboBox1);
  l->addWidget(ComboBox2);
  l->addWidget(RadioMaiuscula);
  l->addWidget(RadioMinuscula);
  l->addWidget(RadioIdentico);
  l->addWidget(B_Localiza);
  textos();
}

void TF_PesquisaLinha::textos() {
  for (int k = 0; k < comparacoes_.size(); ++k) {
    QString t;
    switch (comparacoes_[k]) {
      case Comparacao::Contendo: t = tr("Contendo"); break;
      case Comparacao::Iniciado: t = tr("Iniciado"); break;
      case Comparacao::Finalizado: t = tr("Finalizado"); break;
      case Comparacao::Igual: t = QStringLiteral("="); break;
      case Comparacao::Menor: t = QStringLiteral("<"); break;
      case Comparacao::MenorIgual: t = QStringLiteral("<="); break;
      case Comparacao::Maior: t = QStringLiteral(">"); break;
      case Comparacao::MaiorIgual: t = QStringLiteral(">="); break;
      case Comparacao::Diferente: t = QStringLiteral("<>"); break;
    }
    ComboBox2->setItemText(k, t);
  }
  RadioMaiuscula->setText(tr("&Maiúsculas"));
  RadioMinuscula->setText(tr("Mi&núsculas"));
  RadioIdentico->setText(tr("&Idêntico"));
  B_Localiza->setText(dialogo2_ ? tr("&Pesquisar") : tr("&Localizar"));
  rotulo_->setText(tr("Pesquisar:"));
}

void TF_PesquisaLinha::changeEvent(QEvent* e) {
  TF_PesquisaBase::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) textos();
}

QStringList TF_PesquisaLinha::colunasPesquisaveis() const { return Query->fieldNames(); }

bool TF_PesquisaLinha::condicaoExtra(QString*) { return true; }

// Default hook: the column widths are refitted after each open.
void TF_PesquisaLinha::depoisDeAbrir() { DBGrid1->ajustarLarguras(); }

void TF_PesquisaLinha::abrir(const QStringList& linhas, int DefaultField, int DefaultOperator, pgStyle Style) {
  reabrir(linhas);
  depoisDeAbrir();
  const bool comPainel = Style == pgWordSearch;
  Panel1->setVisible(comPainel);
  // Pesquisa1 carries F3; it is disabled while the panel is hidden, so F3 cannot search on a panel
  // the operator cannot see.
  Pesquisa1->setEnabled(comPainel);
  if (comPainel) {
    ComboBox1->clear();
    ComboBox1->addItems(colunasPesquisaveis());
    // The clamp keeps the choice in range: DefaultField 0 picks the first column, and 9 with 4
    // columns picks the last. With an empty list, max(0, …) keeps the upper bound valid.
    ComboBox1->setCurrentIndex(std::clamp(DefaultField - 1, 0, std::max(0, ComboBox1->count() - 1)));
  }
  // comparacoes_ always holds nine items, so no empty-list guard is needed. Example:
  // DefaultOperator 4 gives index 3, which is Igual.
  ComboBox2->setCurrentIndex(std::clamp(DefaultOperator - 1, 0, ComboBox2->count() - 1));
}

bool TF_PesquisaLinha::Pesquisa() {
  pesquisa::Busca b;
  b.coluna = ComboBox1->currentText();
  // value() falls back to Contendo when no item is current (index -1).
  b.comparacao = comparacoes_.value(ComboBox2->currentIndex(), Comparacao::Contendo);
  b.caixa = RadioMinuscula->isChecked()  ? pesquisa::Caixa::Minusculas
            : RadioIdentico->isChecked() ? pesquisa::Caixa::Identico
                                         : pesquisa::Caixa::Maiusculas;
  b.texto = Word_Search->text();
  // An empty column choice, or a refused extra condition, ends the search silently with false.
  if (b.coluna.isEmpty() || !condicaoExtra(&b.condicaoExtra)) return false;
  const pesquisa::SentencaBusca s = pesquisa::aplicarBusca(Query->sql(), b);
  Query->close();
  // The new lines are set first, so the search parameter exists to take its value before reabrir
  // opens the query with them.
  Query->setSql(s.linhas);
  Query->paramByName(pesquisa::kParametroPesquisa).setAsString(s.valor);
  reabrir(s.linhas);
  depoisDeAbrir();
  return depoisDaPesquisa();
}

bool TF_PesquisaLinha::aceitaLinhaUnica() {
  // Exactly one row: it is accepted at once, and false tells the caller the dialog has already
  // closed.
  if (Query->recordCount() == 1) {
    B_OKClick();
    return false;
  }
  // Two or more rows: the first becomes current, and the false result keeps enterNaPesquisa from
  // moving focus to the grid.
  if (Query->recordCount() >= 2) {
    Query->first();
    return false;
  }
  // No rows: true, so Enter in the search text moves on to the grid.
  return true;
}

void TF_PesquisaLinha::ordenar(int coluna) {
  const QString campo = DBGrid1->campo(coluna);
  if (campo.isEmpty()) return;
  // ordenarPorTitulo works on the current lines, which after a search already carry its condition.
  reabrir(pesquisa::ordenarPorTitulo(Query->sql(), campo));
  depoisDeAbrir();
}
