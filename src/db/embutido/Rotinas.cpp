/*
 * Keeps one process-wide table of routines, keyed by the upper-cased name so that lookups ignore
 * letter case. Registering a name again replaces the earlier entry.
 */
#include "Rotinas.h"

#include <QHash>

namespace db::embutido {

namespace {
QHash<QString, std::shared_ptr<Rotina>>& registro() {
  // A function-local static is built on its first use, so a registration made from another static
  // initialiser still finds the table ready.
  static QHash<QString, std::shared_ptr<Rotina>> r;
  return r;
}
}  // namespace

void registrarRotina(const InfoRotina& info, CorpoRotina corpo) {
  auto r = std::make_shared<Rotina>();
  r->info = info;
  r->info.nome = info.nome.toUpper();
  r->corpo = std::move(corpo);
  registro().insert(r->info.nome, r);
}

const Rotina* rotinaRegistrada(const QString& nome) {
  auto it = registro().constFind(nome.toUpper());
  return it == registro().constEnd() ? nullptr : it.value().get();
}

QList<const Rotina*> rotinasRegistradas() {
  QList<const Rotina*> lista;
  for (const auto& r : registro()) lista.append(r.get());
  return lista;
}

}  // namespace db::embutido
