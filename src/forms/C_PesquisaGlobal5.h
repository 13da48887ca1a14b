#pragma once

#include "C_PesquisaLinha.h"

// The shared search dialog of the "5" screens: as the "2" one, with an optional initial
// ordering, a "ROWID" column kept out of sight, and a search that leaves a single row
// choosing it at once.
class TF_PesquisaGlobal5 : public TF_PesquisaLinha {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                const QString& OrderField = {});

 protected:
  void lerResultado() override;
  void limparResultado() override { resultado_ = QVariant(); }
  QStringList colunasPesquisaveis() const override;
  bool depoisDaPesquisa() override { return aceitaLinhaUnica(); }
  void showEvent(QShowEvent* e) override;

 private:
  int resultField_ = 1;
  QVariant resultado_;
  pgStyle estilo_ = pgWordSearch;
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
