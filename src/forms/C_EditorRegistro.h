#pragma once

#include "C_Global_Form.h"
#include "FluxoGravacao.h"

#include <QPointer>
#include <QVector>
#include <functional>

class QMenu;
class QToolButton;

namespace db {
class Query;
}

// A control whose state read-only mode changed, kept to be given back.
struct TSavedObject {
  QPointer<QObject> SavedObject;
  QString SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
};

// What the two record editors (TF_DetailGrid2, TF_DetailGrid5) share: the caller's query
// (MainTable) held in insert or edit state while the window is open, one commit flow
// (post, apply the cached updates and run OnCommit inside a transaction, commit; on any
// failure roll back and return to editing with the operator's input), the permission
// flags read on every opening, read-only mode, and the question on closing with unsaved
// changes.
class TF_EditorRegistro : public TF_Global_Form {
  Q_OBJECT

 public:
  db::Query* MainTable = nullptr;
  QWidget* FirstTabField = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // Run inside the transaction after the updates are applied, before the commit; true
  // while deleting. A hook that throws undoes the save.
  gravacao::GanchoCommit OnCommit;
  std::function<void()> OnCancel;  // kept for screens; the base never calls it

  QVector<TSavedObject> SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;

  QToolButton* B_Novo = nullptr;
  QToolButton* B_Grava = nullptr;
  QToolButton* B_Sair = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Novo1 = nullptr;
  QAction* Grava1 = nullptr;
  QAction* Sair1 = nullptr;
  // Items for the screen's detail grids (Grade::anexarMenu); no handler in the base.
  QMenu* PopupMenu2 = nullptr;
  QAction* Adiciona1 = nullptr;
  QAction* Modifica1 = nullptr;
  QAction* Exclui1 = nullptr;

  // The caller's operations. Each returns when the window closes and leaves MTable in
  // browse state, cancelling whatever was not saved.
  int NovoRegistro(db::Query& MTable);
  int AlteraRegistro(db::Query& MTable);
  int ConsultaRegistro(db::Query& MTable);

  virtual void Novo();
  virtual void Grava();
  void Altera();
  void Cancela();
  // Runs the exit handler of the focused field now, so its validation runs once before
  // the record is saved.
  void ExecutaOnExit();

 public Q_SLOTS:
  virtual void B_NovoClick();
  virtual void B_GravaClick();
  virtual void B_SairClick();

 protected:
  TF_EditorRegistro(QWidget* parent, Familia familia);

  // The window's OnShow handler: screens initialise their record here (calling the
  // inherited one); "Novo" runs it again for the next record.
  virtual void FormShow();
  // Asked on closing; false keeps the window open.
  virtual bool FormCloseQuery();

  // Deletes the current record of MTable through the commit flow.
  void excluir(db::Query& MTable);
  QString textoPerguntaGravar() const;

  bool FormKeyPress(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int resultado) override;

 private:
  void lerPermissoes();
  int mostrar(db::Query& MTable);
  void aplicarSomenteLeitura();
  void restaurarEstados();

  bool onShowDesligado_ = false;
  bool fechando_ = false;
};
