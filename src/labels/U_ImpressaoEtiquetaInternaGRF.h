#pragma once

#include "forms/C_Global_Form.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

// Choosing the graphics packages to load into the label printer: every package, those
// the layouts in use need already ticked, and the layouts themselves on a page of their
// own.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

  QToolButton* btnConfirmar = nullptr;
  QToolButton* btnPorta = nullptr;
  QToolButton* B_Sair = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTableWidget* DBGridPacotes = nullptr;
  QTableWidget* DBGridLayouts = nullptr;
  QPushButton* btnSelecionarTodos = nullptr;
  QPushButton* btnDesmarcarTodos = nullptr;
  QPushButton* btnInverterSelecao = nullptr;

 public Q_SLOTS:
  void btnConfirmarClick();
  void btnPortaClick();
  void marcar(int modo);  // 1 tick all, 0 untick all, -1 invert

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QList<qint64> selecionados() const;
};
