#pragma once

#include "C_EditorRegistro.h"

// The classic record editor: the commit flow runs the focused field's exit handler
// itself, and deleting always asks first.
class TF_DetailGrid2 : public TF_EditorRegistro {
  Q_OBJECT

 public:
  explicit TF_DetailGrid2(QWidget* parent = nullptr);

  // Asks "Deseja excluir registro?"; on Yes deletes the current record of MTable
  // through the commit flow. True when it was deleted.
  bool ExcluiRegistro(db::Query& MTable);
};
