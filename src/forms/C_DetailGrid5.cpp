/*
 * Binds the record editor to the "5" family. It adds a delete whose question a caller may skip, a
 * first field defaulting to the initial focus, and title-click sorting.
 */
#include "C_DetailGrid5.h"

#include "OrdenacaoGrade.h"
#include "base/Operador.h"

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_EditorRegistro(parent, Familia::Cinco) {}

bool TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
  const int resposta = Pergunta ? Operador::atual().perguntar({tr("Deseja excluir registro?"), Operador::Tipo::Pergunta}) : Retorno;
  if (resposta != Operador::Sim) return false;
  excluir(MTable);
  return true;
}

void TF_DetailGrid5::FormShow() {
  // Only an unset FirstTabField is filled, so a later show keeps the first choice.
  if (!FirstTabField) FirstTabField = focusWidget();
  TF_EditorRegistro::FormShow();
}

void TF_DetailGrid5::CliqueTitulo(Grade* grade, int coluna) { ordenacao::CliqueTitulo(grade, coluna); }
