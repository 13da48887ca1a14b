#pragma once

#include "C_Global_Form.h"

#include <QVariant>

class Grade;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace db {
class Query;
}

// How a search dialog opens: the search panel shown, or the rows alone.
enum pgStyle { pgSingle, pgWordSearch };

// What every search dialog shares: OK and Cancela on the strip, a search panel above a
// read-only grid over the dialog's query, and the keys: F3 searches, Enter in the search
// text searches, Enter in the grid or a double click accepts, Esc cancels. The dialogs
// never write to the database.
class TF_PesquisaBase : public TF_Global_Form {
  Q_OBJECT

 public:
  db::Query* Query = nullptr;
  Grade* DBGrid1 = nullptr;
  QToolButton* B_OK = nullptr;
  QToolButton* B_Cancela = nullptr;
  QToolButton* B_Tabela = nullptr;
  QWidget* Panel1 = nullptr;
  QLineEdit* Word_Search = nullptr;
  QPushButton* B_Localiza = nullptr;  // "B_Pesquisa" in the "2" dialog
  QMenu* PopupMenu1 = nullptr;
  QAction* Pesquisa1 = nullptr;

 public Q_SLOTS:
  virtual void B_OKClick();
  virtual void B_CancelaClick();
  // Runs the search; false when it ended silently (nothing that follows may run) or
  // when the dialog accepted a row on its own.
  virtual bool Pesquisa() = 0;

 protected:
  TF_PesquisaBase(QWidget* parent, const QString& nome);

  // Called on OK: reads what the caller gets back, before the query closes.
  virtual void lerResultado() = 0;
  virtual void limparResultado() = 0;
  // Sorts by the clicked column.
  virtual void ordenar(int coluna) = 0;
  // A double click on a row.
  virtual void duploClique();
  // Enter in the search text: search, then go to the grid.
  virtual void enterNaPesquisa();

  // Reopens the query with new lines under the hourglass.
  void reabrir(const QStringList& linhas);
  // Where the screen's search controls go.
  QHBoxLayout* linhaPesquisa() const { return linha_; }

  bool FormKeyPress(QKeyEvent* e) override;
  // The shared dialogs are built before the language is chosen: their texts follow it.
  void changeEvent(QEvent* e) override;

 private:
  void textos();

  QHBoxLayout* linha_ = nullptr;
};
