/*
 * Keeps the program's verbs in one function-local static list that each RegistroVerbo fills during
 * static initialization, inserting its verb in name order; verbos() hands the list out read-only.
 */
#include "Verbos.h"

#include <algorithm>

namespace {

QList<Verbo>& registrados() {
  static QList<Verbo> todos;
  return todos;
}

}  // namespace

const QList<Verbo>& verbos() { return registrados(); }

RegistroVerbo::RegistroVerbo(Verbo (*verbo)()) {
  QList<Verbo>& todos = registrados();
  Verbo novo = verbo();
  const auto depois = std::upper_bound(todos.begin(), todos.end(), novo.nome,
                                       [](const QString& nome, const Verbo& v) { return nome < v.nome; });
  todos.insert(depois, std::move(novo));
}
