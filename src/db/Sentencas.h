#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// The module's statements live in .sql files next to the code that runs them, compiled
// in as Qt resources under ":/sql/". In a file each statement is headed by a line
// "-- @Name" and runs to the next heading; its text is the ERP dialect, exactly what a
// production server receives.
struct SentencaDeclarada {
  QString arquivo;  // file name without ".sql"
  QString nome;
  QString texto;
};

// The statement's text; throws db::Error when the file or the name is unknown.
QString sentenca(const QString& arquivo, const QString& nome);
QStringList linhasSentenca(const QString& arquivo, const QString& nome);
QList<SentencaDeclarada> sentencasDeclaradas();

}  // namespace db
