#pragma once

#include <QString>

namespace db {
class Database;
}

// Accounts of the embedded engine. Opening a connection with a user name and a password
// checks them against the account; the engine keeps only a salted PBKDF2 digest of each
// password, never the password itself.
namespace erp {

// The application role every session of the module enables with its password (a
// setting of the installation).
inline const QString kPapelAplicacao = QStringLiteral("TAVRO_USER");

// CREATE USER. The name must be a plain identifier (letters, digits, _ $ #, up to 30);
// the password any text without double quotes. Neither is ever shown in an error.
void criarConta(db::Database& banco, const QString& usuario, const QString& senha);
// ALTER USER ... ACCOUNT LOCK: the account can no longer connect.
void bloquearConta(db::Database& banco, const QString& usuario);
// CREATE ROLE TAVRO_USER IDENTIFIED BY the installation's role password.
void criarPapelAplicacao(db::Database& banco, const QString& senha);

// A random password from the system's generator: upper-case letters and digits, as the
// plant's passwords are typed on the station's keypads.
QString gerarSenha(int tamanho);

}  // namespace erp
