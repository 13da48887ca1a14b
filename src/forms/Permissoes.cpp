/*
 * Opens the statement named "Permissoes", on the given database when one is passed, and reads its
 * three flags from the first record, each true only when its column reads 1.
 */
#include "Permissoes.h"

#include "db/Query.h"
#include "db/Sentencas.h"

Permissoes Permissoes::ler(db::Database* banco) {
  db::Query q;
  if (banco) q.setDatabase(banco);
  q.setSql(db::linhasSentenca(QStringLiteral("Permissoes"), QStringLiteral("Permissoes")));
  q.open();
  Permissoes p;
  p.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
  p.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
  p.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
  return p;
}
