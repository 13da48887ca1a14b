#pragma once

#include <QByteArray>
#include <QString>

// Passwords of the embedded engine's accounts and roles are kept only as salted
// PBKDF2-SHA256 digests: "pbkdf2-sha256$<iterations>$<salt>$<digest>" (base64).
namespace db::embutido::senhas {

QByteArray resumir(const QString& senha);
bool confere(const QString& senha, const QByteArray& resumo);

}  // namespace db::embutido::senhas
