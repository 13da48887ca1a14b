#pragma once

#include "C_Global_Form.h"
#include "SentencaFiltro.h"

#include <functional>
#include <optional>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace db {
class Query;
}

// The record list's filter: the operator composes a WHERE condition from the list's own
// columns (or types it) and picks sort columns; the statement is checked against the
// database before it is accepted. Values picked through the operator buttons are bound
// as parameters, so a quote or a date typed there is data, never SQL.
class TF_FiltroGlobal : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_FiltroGlobal(QWidget* parent = nullptr);

  // Set by the caller before Filtro().
  QString SQL_MAINTABLE;
  QString CONDICAO_EXTRA;
  // The list's query, its parameters (those picked here are added), the criterion as the
  // dialog opened with it, and the statement produced.
  db::Query* MTable = nullptr;
  QList<filtro::Parametro> ParametersValues;
  int ParametersCount = 0;
  QString StrWhere;
  QString ResultCommand;

  QTabWidget* PageControl1 = nullptr;
  QListWidget* ListFieldWhere = nullptr;
  QPlainTextEdit* MemoWhere = nullptr;
  QListWidget* ListaValores = nullptr;
  QListWidget* ListFieldOrder = nullptr;
  QListWidget* ListFieldOrderSelect = nullptr;
  QCheckBox* ckDesc = nullptr;
  QToolButton* B_OK = nullptr;
  QToolButton* B_Cancela = nullptr;

  // Returns the new statement, or the query's current one when cancelled. With Oculto the
  // dialog is not shown: the criterion as set is checked and applied at once.
  QString Filtro(db::Query& MainTable, bool Oculto);

  // The chosen sort entries ("FIELD" or "FIELD desc").
  QStringList ordenacao() const;
  void setOrdenacao(const QStringList& entradas);

  // How a value is asked (a one-line input box); tests answer it themselves.
  std::function<std::optional<QString>(const QString& titulo)> pedirValor;

  // Operator buttons.
  void comparar(const QString& operador, const QString& pergunta);
  void comparacaoLike(const QString& antes, const QString& depois);
  void periodo();
  void acrescentar(const QString& texto);
  void adicionaOrdem();
  void removeOrdem();

 public Q_SLOTS:
  void B_OKClick();

 private:
  void montarCriterio();
  void montarClassificacao();
  QString campoSelecionado() const;
  QString parametroNovo(const QVariant& valor, db::Tipo tipo);
  std::optional<QVariant> valorFormatado(const QString& campo, const QString& titulo);
  void mostrarValores();
  bool validar();
};
