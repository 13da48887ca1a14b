#pragma once

#include "C_PesquisaBase.h"
#include "SentencaPesquisa.h"

class QComboBox;
class QLabel;
class QRadioButton;

// The search line of the dialogs that take the caller's statement (the "2" and "5"
// dialogs, the multi-select and the report dialog): a column, a comparison, the text and
// its letter case. Each search replaces the previous one and keeps the ordering; the
// text is always bound, never written into the statement.
class TF_PesquisaLinha : public TF_PesquisaBase {
  Q_OBJECT

 public:
  QComboBox* ComboBox1 = nullptr;  // columns
  QComboBox* ComboBox2 = nullptr;  // comparisons
  QRadioButton* RadioMaiuscula = nullptr;
  QRadioButton* RadioMinuscula = nullptr;
  QRadioButton* RadioIdentico = nullptr;

  bool Pesquisa() override;

 protected:
  // The "2" dialog lists Contendo first and keeps its search button enabled at first.
  TF_PesquisaLinha(QWidget* parent, const QString& nome, bool ordemDialogo2);

  // Opens the wrapped statement and prepares the panel (1-based field and operator).
  void abrir(const QStringList& linhas, int DefaultField, int DefaultOperator, pgStyle Style);
  // Column names offered for searching.
  virtual QStringList colunasPesquisaveis() const;
  // Added to the search condition (the report dialog's active filter); nothing by default.
  // Returns false to stop the search.
  virtual bool condicaoExtra(QString* condicao);
  // After a search: true when what follows (moving to the grid) may run.
  virtual bool depoisDaPesquisa() { return true; }
  // Applied after every opening: columns fitted to what they show.
  virtual void depoisDeAbrir();
  // Dialogs that accept a lone row at once after a search.
  bool aceitaLinhaUnica();
  void ordenar(int coluna) override;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void textos();

  QList<pesquisa::Comparacao> comparacoes_;
  bool dialogo2_ = false;
  QLabel* rotulo_ = nullptr;
};
