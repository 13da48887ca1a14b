/*
 * Writes stoppage rows through named statements of the "Paralisacao" set: registrarParalisacao
 * inserts one, and encerrarParalisacao looks up an open one for a manifest and stamps its end.
 * Each call builds its own db::Query, so the two functions share no state.
 */
#include "Paralisacao.h"

#include "db/Query.h"
#include "db/Sentencas.h"

namespace paralisacao {

// The reason is bound as a float; the manifest, the start and the user are bound from the caller's
// QVariants without conversion.
void registrarParalisacao(double motivo, const QVariant& romaneio, const QVariant& inicio, const QVariant& usuario) {
  db::Query insere;
  insere.setSql(db::linhasSentenca(QStringLiteral("Paralisacao"), QStringLiteral("Q_InsereDados")));
  insere.paramByName(QStringLiteral("MOTIVO")).setAsFloat(motivo);
  insere.paramByName(QStringLiteral("ROMANEIO")).setValue(romaneio);
  insere.paramByName(QStringLiteral("DATA_INICIAL")).setValue(inicio);
  insere.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
  insere.execSql();
}

bool encerrarParalisacao(qint64 romaneio, const QDateTime& agora) {
  db::Query verifica;
  verifica.setSql(db::linhasSentenca(QStringLiteral("Paralisacao"), QStringLiteral("Q_VerificaParalisacao")));
  verifica.paramByName(QStringLiteral("ROMANEIO")).setAsInteger(romaneio);
  verifica.open();
  // No open stoppage for the manifest: nothing is updated and the caller gets false.
  if (verifica.isEmpty()) return false;
  db::Query libera;
  libera.setSql(db::linhasSentenca(QStringLiteral("Paralisacao"), QStringLiteral("Q_LiberaParalisacao")));
  libera.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(agora);
  // Only the first row the check returned is ended, its id carried into the update.
  libera.paramByName(QStringLiteral("ID_PARALISACAO")).setValue(verifica.fieldByName(QStringLiteral("ID_PARALISACAO")).value());
  libera.execSql();
  return true;
}

}  // namespace paralisacao
