/*
 * Implements the record editor both families share. A caller opens it with NovoRegistro,
 * AlteraRegistro or ConsultaRegistro; the query becomes MainTable and the window runs modally.
 * Saving and deleting go through the gravacao routines with OnCommit. Every close passes through
 * done, where FormCloseQuery decides whether unsaved changes are saved, dropped or keep the window
 * open. When the user may not update, showEvent disables buttons, menu actions and grids and
 * records their former states in SavedObjects; restaurarEstados puts them back when the next new
 * record opens.
 */
#include "C_EditorRegistro.h"

#include "EditCampo.h"
#include "EnterComoTab.h"
#include "Grade.h"
#include "Permissoes.h"
#include "RegistroAlterado.h"
#include "base/Operador.h"
#include "db/Query.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

TF_EditorRegistro::TF_EditorRegistro(QWidget* parent, Familia familia) : TF_Global_Form(parent, familia) {
  const bool cinco = familia == Familia::Cinco;
  B_Novo = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Novo"), tr("&Novo"),
                                         cinco ? tr("Gravar e inserir um registro") : tr("Grava e insere um novo registro"),
                                         QStyle::SP_FileIcon);
  B_Grava = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Grava"), tr("&Grava"),
                                          cinco ? tr("Gravar e fechar a tela") : tr("Grava e fecha a tela"),
                                          QStyle::SP_DialogSaveButton);
  Panel_ToolBar->adicionarDivisor();
  B_Sair = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), cinco ? tr("Fechar a janela") : tr("Fechar a tela"),
                                         QStyle::SP_DialogCloseButton);
  connect(B_Novo, &QToolButton::clicked, this, &TF_EditorRegistro::B_NovoClick);
  connect(B_Grava, &QToolButton::clicked, this, &TF_EditorRegistro::B_GravaClick);
  connect(B_Sair, &QToolButton::clicked, this, &TF_EditorRegistro::B_SairClick);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Novo1 = itemEspelho(PopupMenu1, QStringLiteral("Novo1"), B_Novo, Qt::Key_Insert);
  Grava1 = itemEspelho(PopupMenu1, QStringLiteral("Grava1"), B_Grava, QKeySequence(Qt::CTRL | Qt::Key_S));
  Sair1 = itemEspelho(PopupMenu1, QStringLiteral("Sair1"), B_Sair, Qt::Key_Escape);
  usarMenuContexto(PopupMenu1);

  // Shown on the screen's grids only; their keys act while such a grid has the focus.
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Adiciona1 = PopupMenu2->addAction(tr("&Adiciona"));
  Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
  Adiciona1->setShortcut(Qt::Key_Insert);
  Modifica1 = PopupMenu2->addAction(tr("&Modifica"));
  Modifica1->setObjectName(QStringLiteral("Modifica1"));
  Modifica1->setShortcut(cinco ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
  Exclui1 = PopupMenu2->addAction(tr("&Exclui"));
  Exclui1->setObjectName(QStringLiteral("Exclui1"));
  Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  for (QAction* a : PopupMenu2->actions()) a->setShortcutContext(Qt::WidgetShortcut);

  // Entry 0 is reserved from the start; restaurarEstados walks from index 1.
  SavedObjects.resize(1);
}

// ---------------------------------------------------------------- the caller's operations

void TF_EditorRegistro::lerPermissoes() {
  const Permissoes p = Permissoes::ler();
  NO_Insert = p.NO_Insert;
  NO_Update = p.NO_Update;
  NO_Delete = p.NO_Delete;
}

int TF_EditorRegistro::mostrar(db::Query& MTable) {
  const int resultado = exec();
  // An insert or edit left open, by closing without saving or after a failed save, is cancelled so
  // the caller's query does not stay in edit mode.
  if (MTable.emEdicao()) MTable.cancel();
  return resultado;
}

int TF_EditorRegistro::NovoRegistro(db::Query& MTable) {
  lerPermissoes();
  // Restores controls disabled by an earlier read-only showing before a new record is entered.
  restaurarEstados();
  MainTable = &MTable;
  MTable.insert();
  return mostrar(MTable);
}

int TF_EditorRegistro::AlteraRegistro(db::Query& MTable) {
  lerPermissoes();
  onShowDesligado_ = false;
  // When the user may not update, the coming showEvent switches the window to read-only.
  SaveObjectsNow = NO_Update;
  MainTable = &MTable;
  MTable.edit();
  return mostrar(MTable);
}

int TF_EditorRegistro::ConsultaRegistro(db::Query& MTable) {
  MainTable = &MTable;
  // The "enabled" property serves both the buttons and the menu actions. No insert or edit is
  // started, so the record is only viewed.
  const QList<QObject*> controles{B_Grava, B_Novo, Grava1, Novo1};
  QList<bool> antes;
  for (QObject* c : controles) antes << c->property("enabled").toBool();
  for (QObject* c : controles) c->setProperty("enabled", false);
  const int resultado = exec();
  // The classic editor enables them again; the "5" one gives back what they had.
  for (int k = 0; k < controles.size(); ++k) {
    controles[k]->setProperty("enabled", familia() == Familia::Cinco ? antes[k] : true);
  }
  return resultado;
}

void TF_EditorRegistro::excluir(db::Query& MTable) {
  MainTable = &MTable;
  gravacao::exclui(MTable, OnCommit);
}

// ---------------------------------------------------------------- record operations

void TF_EditorRegistro::Novo() {
  if (MainTable) MainTable->insert();
}

void TF_EditorRegistro::Altera() {
  if (MainTable) MainTable->edit();
}

void TF_EditorRegistro::Cancela() {
  if (MainTable) MainTable->cancelUpdates();
}

void TF_EditorRegistro::Grava() {
  // Only the classic family runs the exit handler here; the "5" family runs it in the button
  // handlers and in FormCloseQuery instead.
  if (familia() == Familia::Classica) ExecutaOnExit();
  if (MainTable) gravacao::grava(*MainTable, OnCommit);
}

void TF_EditorRegistro::ExecutaOnExit() {
  QWidget* foco = focusWidget();
  // An EditCampo runs its own exit handler. In the "5" family any other control loses the focus
  // and gets it back, so its own focus-out validation fires.
  if (auto* campo = qobject_cast<EditCampo*>(foco)) {
    campo->executarSaida();
  } else if (foco && familia() == Familia::Cinco) {
    // Any control validates on leaving: leave it and come back.
    foco->clearFocus();
    // The exit handling may have disabled or hidden the control, so the focus is only given back
    // when it can still take it.
    if (foco->isEnabled() && foco->isVisible()) foco->setFocus();
  }
}

void TF_EditorRegistro::B_NovoClick() {
  if (familia() == Familia::Cinco) ExecutaOnExit();
  Grava();  // a failed save stops here: the failed record stays in the window
  Novo();
  FormShow();
}

void TF_EditorRegistro::B_GravaClick() {
  if (familia() == Familia::Cinco) ExecutaOnExit();
  Grava();
  // close() still passes through done and FormCloseQuery.
  close();
}

void TF_EditorRegistro::B_SairClick() { close(); }

// ---------------------------------------------------------------- showing and closing

void TF_EditorRegistro::FormShow() {
  // If FirstTabField cannot take the focus, the focus Qt chose stays.
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() && FirstTabField->focusPolicy() != Qt::NoFocus) {
    FirstTabField->setFocus();
  }
}

void TF_EditorRegistro::showEvent(QShowEvent* e) {
  TF_Global_Form::showEvent(e);
  // Reset on every show, so a reused window asks again at its next close.
  fechando_ = false;
  if (!onShowDesligado_) FormShow();
  // FormShow runs before the switch to read-only, so the first field gets the focus before
  // controls are disabled. Later shows skip FormShow through onShowDesligado_.
  if (SaveObjectsNow) aplicarSomenteLeitura();
}

QString TF_EditorRegistro::textoPerguntaGravar() const { return tr("Dados alterados. Deseja gravar o registro?"); }

bool TF_EditorRegistro::FormCloseQuery() {
  // No question is asked without a table, when the user may not update, or when the query does not
  // cache its updates.
  if (!MainTable || NO_Update || !MainTable->cachedUpdates()) return true;
  if (familia() == Familia::Cinco && MainTable && MainTable->emEdicao()) ExecutaOnExit();
  // Asks only when cached updates are pending or the current record differs from what was read.
  if (!MainTable->updatesPending() && !tavro::RegistroAlterado(MainTable)) return true;
  const Operador::Resposta r = Operador::atual().perguntar({textoPerguntaGravar(), Operador::Tipo::Pergunta},
                                                           {Operador::Sim, Operador::Nao, Operador::Cancelar});
  if (r == Operador::Sim) {
    // If Grava throws, the exception leaves done before the base class closes, so the window stays
    // open with the record.
    Grava();
  } else if (r == Operador::Nao) {
    Cancela();
  } else {
    // Cancel keeps the window open.
    return false;
  }
  return true;
}

// Every way of closing (Sair, Esc, the window's close box) passes here.
void TF_EditorRegistro::done(int resultado) {
  // Once the question has been passed, later done calls in the same showing close without asking
  // again.
  if (!fechando_) {
    if (!FormCloseQuery()) return;
    fechando_ = true;
  }
  TF_Global_Form::done(resultado);
}

bool TF_EditorRegistro::FormKeyPress(QKeyEvent* e) { return enter::tratar(this, e, enter::Modo::RespeitaMemo); }

// ---------------------------------------------------------------- read-only mode

void TF_EditorRegistro::aplicarSomenteLeitura() {
  // Entry 0 stands for the window's own OnShow handler, detached while read-only.
  SavedObjects.resize(1);
  SavedObjects[0] = TSavedObject{this, QString::fromLatin1(metaObject()->className()), true, false};
  onShowDesligado_ = true;
  // Each entry keeps the object, its class name, its previous enabled flag and, for grids, its
  // previous read-only flag.
  auto guardar = [this](QObject* o, bool habilitado, bool somenteLeitura) {
    SavedObjects.append(TSavedObject{o, QString::fromLatin1(o->metaObject()->className()), habilitado, somenteLeitura});
  };
  for (QToolButton* b : findChildren<QToolButton*>()) {
    // B_Sair and Sair1 stay usable so a read-only window can still be closed.
    if (b == B_Sair) continue;
    guardar(b, b->isEnabled(), false);
    b->setEnabled(false);
  }
  for (QMenu* m : findChildren<QMenu*>()) {
    for (QAction* a : m->actions()) {
      if (a == Sair1 || a->isSeparator()) continue;
      guardar(a, a->isEnabled(), false);
      a->setEnabled(false);
    }
  }
  for (Grade* g : findChildren<Grade*>()) {
    guardar(g, g->isEnabled(), g->readOnly());
    g->setReadOnly(true);
  }
  // The count includes entry 0.
  SavedObjectsCount = static_cast<int>(SavedObjects.size());
  // Cleared so a later show does not record the already-disabled states over the saved ones.
  SaveObjectsNow = false;
}

void TF_EditorRegistro::restaurarEstados() {
  onShowDesligado_ = false;
  for (int k = 1; k < SavedObjects.size(); ++k) {
    const TSavedObject& s = SavedObjects[k];
    // Entries whose object is null are skipped.
    if (!s.SavedObject) continue;
    // A grid gets back its read-only flag; every other object gets back its enabled property.
    if (auto* g = qobject_cast<Grade*>(s.SavedObject)) {
      g->setReadOnly(s.ReadOnly);
    } else {
      s.SavedObject->setProperty("enabled", s.Enabled);
    }
  }
  // Only the reserved entry 0 remains.
  SavedObjects.resize(1);
  SavedObjectsCount = 0;
  SaveObjectsNow = false;
}
