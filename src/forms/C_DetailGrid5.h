#pragma once

#include "C_EditorRegistro.h"
#include "base/Operador.h"

class Grade;

// The "5" record editor: the save buttons and the close handler run the focused field's
// exit handler, deleting may be confirmed by the caller, the control designed as active
// is the first field unless the screen names another, and its grids sort by a click on
// a column title.
class TF_DetailGrid5 : public TF_EditorRegistro {
  Q_OBJECT

 public:
  explicit TF_DetailGrid5(QWidget* parent = nullptr);

  // Asks "Deseja excluir registro?" only when Pergunta is true, otherwise takes Retorno
  // (an Operador answer) as the answer; deletes on Yes. True when it was deleted.
  bool ExcluiRegistro(db::Query& MTable, bool Pergunta = true, int Retorno = Operador::Sim);
  void CliqueTitulo(Grade* grade, int coluna);

 protected:
  void FormShow() override;
};
