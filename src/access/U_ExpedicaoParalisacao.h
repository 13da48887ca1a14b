#pragma once

#include "forms/C_DetailGrid2.h"

class NumEdit;
class QLabel;
class QToolButton;
namespace db {
class Query;
}

// Recording a stoppage of the manifest being loaded: the reason, with the user, the time
// the window opened, the order and its manifest.
class TF_ExpedicaoParalisacao : public TF_DetailGrid2 {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoParalisacao(QWidget* parent = nullptr);

  double vSequencialPedido = 0;  // the order the stoppage is recorded from, set before showing
  db::Query* Q_Paralisacao = nullptr;
  NumEdit* NumEdit1 = nullptr;
  QLabel* lblDescricaoMotivo = nullptr;
  QToolButton* btnPesquisaMotivo = nullptr;
  QToolButton* btnCadastraMotivo = nullptr;

  void Grava() override;

 public Q_SLOTS:
  void NumEdit1Exit();
  void btnPesquisaMotivoClick();
  void btnCadastraMotivoClick();

 protected:
  void FormShow() override;
  bool FormKeyPress(QKeyEvent* e) override;

 private:
  QList<QLabel*> dados_;
};
