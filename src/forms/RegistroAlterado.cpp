/*
 * Compares each field in turn and answers true at the first difference.
 */
#include "RegistroAlterado.h"

#include "db/Query.h"

namespace tavro {

bool RegistroAlterado(const db::Query* query) {
  if (!query || !query->active() || (query->isEmpty() && query->state() == db::Query::Estado::Navegando)) return false;
  // Field access is non-const, so the pointer loses its const.
  auto* q = const_cast<db::Query*>(query);
  for (int k = 0; k < q->fieldCount(); ++k) {
    db::Field& f = q->field(k);
    switch (q->state()) {
      case db::Query::Estado::Editando:
        if (f.dataType() == db::Tipo::Blob ? f.value() != f.oldValue() : f.asString() != f.oldAsString()) {
          return true;
        }
        break;
      case db::Query::Estado::Inserindo:
        if (!f.isNull()) return true;
        break;
      default:
        // Any state other than editing or inserting answers false at the first field.
        return false;
    }
  }
  return false;
}

}  // namespace tavro
