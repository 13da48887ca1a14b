#pragma once

#include "db/Field.h"
#include "forms/C_EntryGrid2.h"

// The register of stoppage reasons, opened from the stoppage window to add or correct
// a reason.
class TF_MotivoParalisacao : public TF_EntryGrid2 {
  Q_OBJECT

 public:
  explicit TF_MotivoParalisacao(QWidget* parent = nullptr);

  db::Query* Q_MotivoParalisacao = nullptr;
  db::UpdateSql Upd_MotivoParalisacao;

 public Q_SLOTS:
  // One handler for Novo, Altera and Exclui: the record window, by the button pressed.
  void B_NovoClick();
};
