#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
}

// Whether a person is who they say: the database server is asked to open a session of
// its own for the user with the password typed, on the main connection's server. The
// program never compares a password itself and keeps none: the password is given to
// the connection and dropped from its parameters once it is open.
namespace credenciais {

// Opens `login` (disconnected first) with the main connection's parameters, server,
// the user and the password. False on any refusal: a wrong password, an unknown or
// locked user and an unreachable server are not told apart.
bool conectar(db::Database& login, const db::Database& principal, const QString& usuario, const QString& senha);

// The user's permission read from the employee table: closing an item, or releasing
// shipping; false when the user has no employee row.
bool usuarioLiberado(const QString& usuario, bool encerraItem);

// The user check without its window: the operator is asked for a user and password
// until the server accepts them ("Senha e usuário não combinam !" after each refusal,
// as the dialog stays open) or he gives up. The user accepted, nothing when he gave up.
std::optional<QString> verificarUsuario(const QString& titulo);

}  // namespace credenciais
