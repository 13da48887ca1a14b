#pragma once

#include <QString>
#include <QVariant>

// The station's settings: its own file in the user's configuration folder, over the
// configuration delivered beside the executable. Secrets kept here (the application
// role's password) are written only to the station's own file, readable by its owner
// alone, and are never shown or logged.
namespace configuracao {

QString pastaEstacao();  // the station's settings folder (PORT.INI lives here too)
QVariant valor(const QString& chave, const QVariant& padrao = {});
void gravar(const QString& chave, const QVariant& valor);

// The password of the application role enabled by every session the module opens itself.
QString senhaPapel();
void gravarSenhaPapel(const QString& senha);

}  // namespace configuracao
