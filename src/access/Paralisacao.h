#pragma once

#include <QDateTime>

// What the loading station does with stoppages while it reads: the next read of a
// stopped manifest ends one open stoppage (the first the database returns), stamped with
// the workstation's clock.
namespace paralisacao {

// True when a stoppage of the manifest was open and is now ended.
bool encerrarParalisacao(qint64 romaneio, const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace paralisacao
