#pragma once

#include "C_Single_Form5.h"

class Grade;
class QToolButton;

// The base of inquiry windows: locate, details, print and chart buttons after a divider,
// maximisable, and grids sorted by a click on a column title. Printing is the screen's own
// (the print preview of the framework).
class TF_Consult_Form5 : public TF_Single_Form5 {
  Q_OBJECT

 public:
  explicit TF_Consult_Form5(QWidget* parent = nullptr);

  QToolButton* B_Localiza = nullptr;
  QToolButton* b_detalhe = nullptr;
  QToolButton* b_imprime = nullptr;
  QToolButton* b_grafico = nullptr;

  // Sorts a grid of this window by the clicked column.
  void CliqueTitulo(Grade* grade, int coluna);
  // Title clicks of the grid sort it.
  void ordenarPorTitulo(Grade* grade);
};
