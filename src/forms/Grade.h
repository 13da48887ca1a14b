#pragma once

#include "ModeloGrade.h"

#include <QHash>
#include <QSet>
#include <QTableView>

class QMenu;

namespace db {
class Query;
}

// The data grid of the module's windows (DBGrid1 and its kin): shows a query, follows
// its current record both ways, read-only or editable, one or several rows selectable,
// colours per row and formats per column. Columns are named by field, so widths, titles,
// formats and hidden columns survive the statement being rewritten and reopened.
class Grade : public QTableView {
  Q_OBJECT

 public:
  explicit Grade(QWidget* parent = nullptr);

  void setQuery(db::Query* query);
  db::Query* query() const { return modelo_ ? modelo_->query() : nullptr; }
  ModeloGrade* modelo() const { return modelo_; }

  bool readOnly() const { return somenteLeitura_; }
  void setReadOnly(bool sim);
  // Several rows may be selected (with Ctrl and Shift); otherwise one.
  void setSelecaoMultipla(bool sim);
  QList<int> linhasSelecionadas() const;

  // Fields shown, in order (empty: every field of the query).
  void setColunas(const QStringList& campos);
  void setTitulo(const QString& campo, const QString& titulo);
  void setLargura(const QString& campo, int largura);
  void setFormato(const QString& campo, const QString& formato);
  void setColunaOculta(const QString& campo, bool oculta = true);
  void setCoresDaLinha(ModeloGrade::CoresDaLinha cores);
  void setColunaMarcacao(const QString& campo);
  // Fits each visible column to its title and content.
  void ajustarLarguras();

  QString campo(int coluna) const;
  int colunaDoCampo(const QString& campo) const;
  // Visible columns, left to right.
  QList<int> colunasVisiveis() const;

  // The menu opens on a right click, and its items' shortcut keys act while the grid has
  // the focus, ahead of the window's own.
  void anexarMenu(QMenu* menu);
  // The item of an attached menu whose shortcut is this key, if any.
  QAction* acaoDoAtalho(const QKeyEvent* e) const;

 Q_SIGNALS:
  void cliqueTitulo(int coluna, const QString& campo);
  void duploClique();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void sincronizarLinha(int linha);
  void aplicarColunas();

  ModeloGrade* modelo_ = nullptr;
  bool somenteLeitura_ = true;
  bool sincronizando_ = false;
  QHash<QString, int> larguras_;
  QSet<QString> ocultas_;
  QList<QMenu*> menus_;
};
