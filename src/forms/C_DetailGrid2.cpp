/*
 * Binds the record editor to the classic family and adds a delete that always asks first.
 */
#include "C_DetailGrid2.h"

#include "base/Operador.h"

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_EditorRegistro(parent, Familia::Classica) {}

bool TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
  if (!Operador::confirmar(tr("Deseja excluir registro?"))) return false;
  excluir(MTable);
  return true;
}
