#pragma once

#include "C_PesquisaLinha.h"

#include <optional>

class QPushButton;

// A search where several rows may be ticked (the report's product families and groups):
// a check column in front of the caller's columns, ticked only in the dialog's cache,
// and the values of the ticked rows returned. A result of exactly one row is that row,
// ticked or not. Created by the caller for each use.
class TF_PesquisaMultiplaSelecao : public TF_PesquisaLinha {
  Q_OBJECT

 public:
  explicit TF_PesquisaMultiplaSelecao(QWidget* parent = nullptr);

  // The values of column ResultField (1-based, the check column not counted) of the
  // chosen rows; nothing when cancelled.
  std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  const QString& OrderField = {});

  QPushButton* b_SelecionarTodos = nullptr;
  QPushButton* b_DesmarcarTodos = nullptr;
  QPushButton* b_InverterSelecao = nullptr;

  // Each visits every row in grid order and puts the current row back afterwards.
  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();

  // The values the rows give back (shared with the report dialog).
  static QStringList valoresMarcados(db::Query& query, int campo);

 protected:
  void lerResultado() override;
  void limparResultado() override { resultado_.reset(); }
  QStringList colunasPesquisaveis() const override;
  bool depoisDaPesquisa() override { return aceitaLinhaUnica(); }
  void duploClique() override {}

 private:
  int resultField_ = 1;
  std::optional<QStringList> resultado_;
};

