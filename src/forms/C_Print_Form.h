#pragma once

#include "C_Global_Form.h"

#include <functional>

class QMenu;
class QToolButton;

// The base of report-parameter windows. "Visualiza" and "Imprime" run the screen's
// handlers behind a guard: the focused field is left first (its validation runs), and a
// click that arrives while one of them is still running is ignored.
class TF_Print_Form : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_Print_Form(QWidget* parent = nullptr);

  QToolButton* B_Visualiza = nullptr;
  QToolButton* B_Imprime = nullptr;
  QToolButton* B_Sair = nullptr;
  QMenu* PopupMenu1 = nullptr;

  // The screen's handlers of the two buttons.
  std::function<void()> EventoVisualizaFilho;
  std::function<void()> EventoImprimeFilho;
  bool BotaoClicado = false;

 protected:
  bool FormKeyPress(QKeyEvent* e) override;

 private:
  void guarda(const std::function<void()>& evento);
};
