#pragma once

#include <QDateTime>

#include <QVariant>

// Stoppages of a manifest's loading: one is recorded with its reason when loading stops,
// and the next read of that manifest ends one open stoppage (the first the database
// returns), stamped with the workstation's clock.
namespace paralisacao {

// Records a stoppage; a missing or unknown reason is refused by the database (db::Error).
void registrarParalisacao(double motivo, const QVariant& romaneio, const QVariant& inicio, const QVariant& usuario);

// True when a stoppage of the manifest was open and is now ended.
bool encerrarParalisacao(qint64 romaneio, const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace paralisacao
