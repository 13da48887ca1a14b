/*
 * Re-sorts a grid's query by the field of a clicked column: each handler rewrites the current
 * statement through the pesquisa functions and reopens the query with it under a wait cursor. A
 * null grid, or a column without a field, does nothing.
 */
#include "OrdenacaoGrade.h"

#include "C_EntryGrid2.h"
#include "CursorEspera.h"
#include "Grade.h"
#include "SentencaPesquisa.h"
#include "db/Query.h"

namespace ordenacao {

namespace {
// The query is closed before its statement is replaced.
void reabrir(db::Query& q, const QStringList& linhas) {
  CursorEspera espera;
  q.close();
  q.setSql(linhas);
  q.open();
}
}  // namespace

void OrdenaPorColuna(Grade* grade, int coluna) {
  db::Query* q = grade ? grade->query() : nullptr;
  const QString campo = grade ? grade->campo(coluna) : QString();
  if (!q || campo.isEmpty()) return;
  reabrir(*q, pesquisa::ordenaPorColuna(q->sqlText(), campo).split(u'\n'));
  // A record list remembers it as its filter's ordering.
  if (auto* lista = qobject_cast<TF_EntryGrid2*>(grade->window()); lista && lista->MainTableFiltro == q) {
    lista->ULTIMO_ORDER_BY_Filtro = pesquisa::nomeEntreAspas(campo);
  }
}

void CliqueTitulo(Grade* grade, int coluna) {
  db::Query* q = grade ? grade->query() : nullptr;
  const QString campo = grade ? grade->campo(coluna) : QString();
  if (!q || campo.isEmpty()) return;
  reabrir(*q, pesquisa::ordenaPorLinhas(q->sql(), campo));
}

}  // namespace ordenacao
