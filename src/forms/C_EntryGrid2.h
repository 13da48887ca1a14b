#pragma once

#include "C_Global_Form.h"

class Grade;
class QMenu;
class QToolButton;

namespace db {
class Query;
}

// The record list: a grid over the list's query with New, Change, Delete, Filter and
// Print on the strip, enabled by the connected user's permission flags, a filter that
// rewrites the statement, and a title click that sorts (a second click on the same
// title reverses the order). Screens attach their own handlers to Novo, Altera and
// Exclui (usually opening a record editor).
class TF_EntryGrid2 : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_EntryGrid2(QWidget* parent = nullptr);

  db::Query* MainTable = nullptr;
  db::Query* MainTableFiltro = nullptr;  // the query filters apply to; MainTable by default
  QString SQL_INICIAL_Filtro;
  QString ULTIMO_CRITERIO_Filtro;
  QString ULTIMO_ORDER_BY_Filtro;  // comma text: "FIELD","FIELD desc"
  QString ULTIMA_CONDICAO_EXTRA;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  Grade* Grid = nullptr;  // the screen's grid: printed, and sorted by its titles

  QToolButton* B_Novo = nullptr;
  QToolButton* B_Altera = nullptr;
  QToolButton* B_Exclui = nullptr;
  QToolButton* B_Filtro = nullptr;
  QToolButton* B_Print = nullptr;
  QToolButton* B_Sair = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Novo1 = nullptr;
  QAction* Altera1 = nullptr;
  QAction* Exclui1 = nullptr;
  QAction* Filtro1 = nullptr;
  QAction* Imprime1 = nullptr;
  QAction* Sair1 = nullptr;
  QAction* Permisses1 = nullptr;

  void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
  QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
  QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
  // Filters the list again with an extra condition (no dialog shown).
  void AplicaFiltro(const QString& Condicao);
  // Reads the current row again from the database, by its unique key field.
  void AtualizaValueFields(const QString& pChaveUnica);
  // Sorts by a column of the grid; the same column again reverses the order.
  void OnCliqueTitulo(int coluna);
  // Connects the grid: title clicks sort, a double click changes the record.
  void setGrid(Grade* grade);

 public Q_SLOTS:
  void B_FiltroClick();
  void B_PrintClick();
  void B_SairClick();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void aplicarPermissoes();
  void filtrar(bool oculto, const QString& condicaoExtra);
};
