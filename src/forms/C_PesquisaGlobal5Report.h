#pragma once

#include "C_PesquisaLinha.h"

#include <optional>

class QCheckBox;

// What the report search is asked for, filled by the caller before Open(). Back to its
// defaults after every use.
struct TParametrosPesquisa {
  QString Sql;
  QVariant ResultField = 1;
  QVariant DefaultField = 2;
  QVariant DefaultOperator = 3;
  QString nomeCampoAtivo;  // a column telling active (1) from inactive rows
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

// The shared search dialog of report parameter windows: the caller's rows, inactive
// ones in red, narrowed to active or inactive rows when the statement has an active
// column, one row or several ticked.
class TF_PesquisaGlobal5Report : public TF_PesquisaLinha {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

  TParametrosPesquisa parametrosPesquisa;
  QWidget* PanelAtivo = nullptr;
  QCheckBox* cbAtivos = nullptr;
  QCheckBox* cbInativos = nullptr;

  // The chosen values; nothing when cancelled.
  std::optional<QStringList> Open();

 protected:
  void lerResultado() override;
  void limparResultado() override { resultado_.reset(); }
  QStringList colunasPesquisaveis() const override;
  bool condicaoExtra(QString* condicao) override;
  bool depoisDaPesquisa() override { return aceitaLinhaUnica(); }
  void duploClique() override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QString campoAtivo_;
  int resultField_ = 1;
  bool multipla_ = false;
  pgStyle estilo_ = pgWordSearch;
  std::optional<QStringList> resultado_;
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
