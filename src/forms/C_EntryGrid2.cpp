/*
 * The record list window: the constructor builds the toolbar and a context menu whose items follow
 * the buttons, and each show reads the permission flags again and opens MainTable. Filtering and
 * sorting both work by rewriting a query's SQL text, then closing and reopening that query.
 * Filters go through TF_FiltroGlobal, which starts from SQL_INICIAL_Filtro plus the last criterion
 * and ordering kept here. SQL_INICIAL_Filtro is taken only once, on the first show or the first
 * filter, so every later filter is built on the unfiltered statement rather than on the previous
 * result.
 */
#include "C_EntryGrid2.h"

#include "AtualizaLinha.h"
#include "C_FiltroGlobal.h"
#include "CursorEspera.h"
#include "EnterComoTab.h"
#include "Grade.h"
#include "Permissoes.h"
#include "SentencaPesquisa.h"
#include "U_Listagem.h"
#include "U_Preview.h"
#include "db/Query.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form(parent, Familia::Classica) {
  BarraFerramentas* b = Panel_ToolBar;
  B_Novo = b->adicionarBotao(QStringLiteral("B_Novo"), tr("&Novo"), tr("Cria um novo registro"), QStyle::SP_FileIcon);
  B_Altera = b->adicionarBotao(QStringLiteral("B_Altera"), tr("&Altera"), tr("Altera o registro corrente"), QStyle::SP_FileDialogDetailedView);
  B_Exclui = b->adicionarBotao(QStringLiteral("B_Exclui"), tr("&Exclui"), tr("Exclui o registro corrente"), QStyle::SP_TrashIcon);
  b->adicionarDivisor();
  B_Filtro = b->adicionarBotao(QStringLiteral("B_Filtro"), tr("&Filtro"), tr("Filtra os dados"), QStyle::SP_FileDialogContentsView);
  B_Print = b->adicionarBotao(QStringLiteral("B_Print"), tr("&Imprime"), tr("Imprime relatório de conferência"), QStyle::SP_DialogSaveButton);
  // Print starts disabled, and aplicarPermissoes only copies this state to Imprime1, so nothing in
  // this class turns printing on.
  B_Print->setEnabled(false);
  b->adicionarDivisor();
  B_Sair = b->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"), QStyle::SP_DialogCloseButton);
  connect(B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid2::B_FiltroClick);
  connect(B_Print, &QToolButton::clicked, this, &TF_EntryGrid2::B_PrintClick);
  connect(B_Sair, &QToolButton::clicked, this, &TF_EntryGrid2::B_SairClick);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The menu items carry the keyboard shortcuts; aplicarPermissoes sets their enabled state and
  // captions from the buttons on every show.
  Novo1 = itemEspelho(PopupMenu1, QStringLiteral("Novo1"), B_Novo, Qt::Key_Insert);
  Altera1 = itemEspelho(PopupMenu1, QStringLiteral("Altera1"), B_Altera, QKeySequence(Qt::ALT | Qt::Key_Return));
  Exclui1 = itemEspelho(PopupMenu1, QStringLiteral("Exclui1"), B_Exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Filtro1 = itemEspelho(PopupMenu1, QStringLiteral("Filtro1"), B_Filtro, QKeySequence(Qt::CTRL | Qt::Key_F));
  Imprime1 = itemEspelho(PopupMenu1, QStringLiteral("Imprime1"), B_Print, QKeySequence(Qt::CTRL | Qt::Key_P));
  Imprime1->setEnabled(false);
  Sair1 = itemEspelho(PopupMenu1, QStringLiteral("Sair1"), B_Sair, QKeySequence(Qt::ALT | Qt::Key_F4));
  PopupMenu1->addSeparator();
  Permisses1 = item(PopupMenu1, QStringLiteral("Permisses1"), tr("Permissões"));
  usarMenuContexto(PopupMenu1);
}

void TF_EntryGrid2::setGrid(Grade* grade) {
  Grid = grade;
  connect(grade, &Grade::cliqueTitulo, this, [this](int coluna) { OnCliqueTitulo(coluna); });
  // A double click presses B_Altera itself, so it runs whatever handler the screen attached. Qt
  // does nothing when the button is disabled.
  connect(grade, &Grade::duploClique, B_Altera, &QToolButton::click);
}

void TF_EntryGrid2::showEvent(QShowEvent* e) {
  TF_Global_Form::showEvent(e);
  // The flags are read again on every show, so a window that is shown again picks up changed
  // permissions.
  aplicarPermissoes();
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  // The filter target is settled and its SQL captured before MainTable is opened, so a
  // MainTableFiltro set earlier through SetMaintableFiltro takes priority over the default.
  if (MainTableFiltro && SQL_INICIAL_Filtro.isEmpty()) SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
  if (MainTable) MainTable->open();
}

void TF_EntryGrid2::aplicarPermissoes() {
  const Permissoes p = Permissoes::ler();
  NO_Insert = p.NO_Insert;
  NO_Update = p.NO_Update;
  NO_Delete = p.NO_Delete;
  B_Novo->setEnabled(!NO_Insert);
  B_Exclui->setEnabled(!NO_Delete);
  // Without update permission B_Altera stays enabled; only its caption changes to Visualiza, and
  // Altera1 copies that caption.
  B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
  Novo1->setEnabled(B_Novo->isEnabled());
  Altera1->setEnabled(B_Altera->isEnabled());
  Altera1->setText(B_Altera->text());
  Exclui1->setEnabled(B_Exclui->isEnabled());
  Filtro1->setEnabled(B_Filtro->isEnabled());
  Imprime1->setEnabled(B_Print->isEnabled());
}

bool TF_EntryGrid2::FormKeyPress(QKeyEvent* e) { return enter::tratar(this, e, enter::Modo::Sempre); }

void TF_EntryGrid2::B_SairClick() { close(); }

// ---------------------------------------------------------------- filter and sort

void TF_EntryGrid2::filtrar(bool oculto, const QString& condicaoExtra) {
  // The same defaulting as in showEvent, because AplicaFiltro can reach this method before the
  // window has ever been shown.
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  if (!MainTableFiltro) return;
  if (SQL_INICIAL_Filtro.isEmpty()) SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
  TF_FiltroGlobal dialogo(this);
  dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
  dialogo.CONDICAO_EXTRA = condicaoExtra;
  dialogo.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
  dialogo.setOrdenacao(filtro::lerTextoVirgulas(ULTIMO_ORDER_BY_Filtro));
  const QString novo = dialogo.Filtro(*MainTableFiltro, oculto);
  // The dialog returns the current SQL on cancel or on a failed check. A case-insensitive match
  // means nothing changed, so the query is left open as it is and the remembered criterion and
  // ordering are kept.
  if (novo.compare(MainTableFiltro->sqlText(), Qt::CaseInsensitive) == 0) return;
  ULTIMO_CRITERIO_Filtro = dialogo.MemoWhere->toPlainText();
  ULTIMO_ORDER_BY_Filtro = filtro::textoVirgulas(dialogo.ordenacao());
  CursorEspera espera;
  MainTableFiltro->close();
  MainTableFiltro->setSql(novo);
  // Parameters are copied by name. Names that the new statement does not contain are skipped.
  for (const filtro::Parametro& p : dialogo.ParametersValues) {
    if (db::Param* alvo = MainTableFiltro->findParam(p.nome)) {
      alvo->setValue(p.valor);
      alvo->setDataType(p.tipo);
    }
  }
  MainTableFiltro->open();
}

void TF_EntryGrid2::B_FiltroClick() { filtrar(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
  // The condition is stored so that a later Filtro button click keeps applying it, this time with
  // the dialog shown.
  ULTIMA_CONDICAO_EXTRA = Condicao;
  filtrar(true, Condicao);
}

void TF_EntryGrid2::OnCliqueTitulo(int coluna) {
  db::Query* q = Grid ? Grid->query() : nullptr;
  const QString campo = Grid ? Grid->campo(coluna) : QString();
  // Nothing happens without a grid, or for a column that has no field behind it.
  if (!q || campo.isEmpty()) return;
  // The grid's own query is rewritten here, and it need not be MainTableFiltro.
  const QString novo = pesquisa::ordenaAlternando(q->sqlText(), campo);
  CursorEspera espera;
  q->close();
  q->setSql(novo);
  q->open();
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
  // The row is read again against SQL_INICIAL_Filtro, the unfiltered statement. It is still empty
  // if the window was never shown and never filtered.
  if (MainTable) atualizaLinha(*MainTable, SQL_INICIAL_Filtro, pChaveUnica);
}

// ---------------------------------------------------------------- print

void TF_EntryGrid2::B_PrintClick() {
  if (!Grid) return;
  TF_Listagem listagem;
  listagem.setTitulo(tr("Listagem ") + windowTitle());
  listagem.CriaRelatorio(Grid);
  TF_Preview previa(this);
  previa.Execute(listagem);
}
