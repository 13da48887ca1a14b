#pragma once

#include "C_PesquisaBase.h"

class QLabel;
class QRadioButton;

// The general search dialog: the caller writes its statement, with the parameter
// :wordsearch where the operator's text goes, into the dialog's query; the dialog binds
// the text (upper case, as a pattern for "Conteúdo", "Iniciado por" or "Finalizado
// por") and returns one column of the chosen row and the whole row in Results.
class TF_PesquisaGlobal : public TF_PesquisaBase {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

  int ResultField = 1;
  bool WordSearch = true;
  QVariantList Results;

  QLabel* Label1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // Conteúdo
  QRadioButton* RadioButton2 = nullptr;  // Iniciado por
  QRadioButton* RadioButton3 = nullptr;  // Finalizado por

  // Shows the rows of the caller's statement; the value of column ResultField of the
  // chosen row, null when cancelled.
  QVariant Open();
  QVariant GetResults(int index) const { return Results.value(index - 1); }

  bool Pesquisa() override;

 protected:
  void lerResultado() override;
  void limparResultado() override { Results.clear(); }
  void ordenar(int coluna) override;
  void showEvent(QShowEvent* e) override;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void textos();
  QString padraoDigitado() const;
};

// The shared instance, from the library's load to LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
