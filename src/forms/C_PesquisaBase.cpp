/*
 * Builds the common search dialog: OK, Cancela and a hidden Tabela button on the strip, and a
 * search row above a read-only grid bound to a query on "Data_Base". A context menu mirrors the
 * buttons, with Esc and F3 as shortcuts. OK runs lerResultado, closes the query and accepts;
 * Cancela clears the result, closes and rejects. Enter is handled in FormKeyPress: in the search
 * text it searches and moves to the grid, and in the grid it accepts. Subclasses supply the
 * search, the result and the sorting.
 */
#include "C_PesquisaBase.h"

#include "CursorEspera.h"
#include "EnterComoTab.h"
#include "Grade.h"
#include "db/Query.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaBase::TF_PesquisaBase(QWidget* parent, const QString& nome) : TF_Global_Form(parent, Familia::Cinco) {
  setObjectName(nome);
  B_OK = Panel_ToolBar->adicionarBotao(QStringLiteral("B_OK"), QString(), QString(), QStyle::SP_DialogOkButton);
  B_Cancela = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Cancela"), QString(), QString(), QStyle::SP_DialogCancelButton);
  B_Tabela = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Tabela"), QString(), QString(), QStyle::SP_FileDialogListView);
  B_Tabela->hide();
  connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaBase::B_OKClick);
  connect(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaBase::B_CancelaClick);

  Query = new db::Query(QStringLiteral("Data_Base"), this);
  Query->setObjectName(QStringLiteral("Query"));

  Panel1 = new QWidget(Corpo);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  linha_ = new QHBoxLayout(Panel1);
  linha_->setContentsMargins(6, 6, 6, 2);
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName(QStringLiteral("Word_Search"));
  Word_Search->setMinimumWidth(180);

  DBGrid1 = new Grade(Corpo);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setQuery(Query);
  DBGrid1->setReadOnly(true);
  connect(DBGrid1, &Grade::cliqueTitulo, this, [this](int coluna) { ordenar(coluna); });
  connect(DBGrid1, &Grade::duploClique, this, &TF_PesquisaBase::duploClique);

  auto* corpo = new QVBoxLayout(Corpo);
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(2);
  corpo->addWidget(Panel1);
  corpo->addWidget(DBGrid1, 1);

  PopupMenu1 = new QMenu(this);
  itemEspelho(PopupMenu1, QStringLiteral("OK1"), B_OK);
  // Esc, as a window-wide shortcut of the mirrored item, clicks Cancela.
  itemEspelho(PopupMenu1, QStringLiteral("Cancela1"), B_Cancela, Qt::Key_Escape);
  Pesquisa1 = item(PopupMenu1, QStringLiteral("Pesquisa1"), QString(), Qt::Key_F3);
  connect(Pesquisa1, &QAction::triggered, this, [this] { Pesquisa(); });
  usarMenuContexto(PopupMenu1);
  // textos runs once here, with every widget in place, and again on each LanguageChange.
  textos();
  resize(700, 420);
}

void TF_PesquisaBase::textos() {
  setWindowTitle(tr("Pesquisa "));
  B_OK->setText(tr("&OK"));
  B_OK->setToolTip(tr("Confirma o registro selecionado"));
  B_Cancela->setText(tr("&Cancela"));
  B_Cancela->setToolTip(tr("Fecha sem escolher"));
  B_Tabela->setText(tr("&Tabela"));
  // The mirrored items copy the captions set just above, so they follow a language change too.
  for (QAction* a : PopupMenu1->actions()) {
    if (a->objectName() == QStringLiteral("OK1")) a->setText(B_OK->text());
    if (a->objectName() == QStringLiteral("Cancela1")) a->setText(B_Cancela->text());
  }
  Pesquisa1->setText(tr("&Pesquisar"));
}

void TF_PesquisaBase::changeEvent(QEvent* e) {
  TF_Global_Form::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) textos();
}

void TF_PesquisaBase::B_OKClick() {
  // lerResultado reads the current row, so it must run before the query is closed.
  lerResultado();
  Query->close();
  accept();
}

void TF_PesquisaBase::B_CancelaClick() {
  limparResultado();
  Query->close();
  reject();
}

void TF_PesquisaBase::duploClique() { B_OKClick(); }

void TF_PesquisaBase::enterNaPesquisa() {
  // Focus moves to the grid only when the search went on and the dialog is still open; a row
  // accepted by the search has already closed it.
  if (Pesquisa() && isVisible()) DBGrid1->setFocus();
}

void TF_PesquisaBase::reabrir(const QStringList& linhas) {
  CursorEspera espera;
  Query->close();
  Query->setSql(linhas);
  Query->open();
}

bool TF_PesquisaBase::FormKeyPress(QKeyEvent* e) {
  if (!enter::ehEnter(e)) return false;
  QWidget* foco = focusWidget();
  if (foco == Word_Search) {
    enterNaPesquisa();
    return true;
  }
  // isAncestorOf also covers a child widget of the grid holding the focus.
  if (foco == DBGrid1 || (foco && DBGrid1->isAncestorOf(foco))) {
    B_OKClick();
    return true;
  }
  // Enter anywhere else, and every other key, stays with the control.
  return false;
}
