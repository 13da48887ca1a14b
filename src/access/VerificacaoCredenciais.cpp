/*
 * conectar builds the login session's parameters from the main connection, replacing server, user
 * and password, and reports whether it opened; verificarUsuario repeats conectar over credentials
 * asked from the operator; usuarioLiberado reads a permission flag with one of two statements.
 */
#include "VerificacaoCredenciais.h"

#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"

namespace credenciais {

namespace {
const QString kServidor = QStringLiteral("SERVER NAME");
const QString kUsuario = QStringLiteral("USER NAME");
const QString kSenha = QStringLiteral("PASSWORD");

// Keeps lines whose key (text before the first '=', trimmed, upper-cased) is not in chaves; "
// password = x" has key "PASSWORD" and is dropped.
QStringList semChaves(const QStringList& linhas, const QStringList& chaves) {
  QStringList r;
  for (const QString& l : linhas) {
    const QString chave = l.section(u'=', 0, 0).trimmed().toUpper();
    if (!chaves.contains(chave)) r << l;
  }
  return r;
}
}  // namespace

bool conectar(db::Database& login, const db::Database& principal, const QString& usuario, const QString& senha) {
  login.close();
  login.setDriverName(principal.driverName());
  QStringList p = semChaves(principal.params(), {kServidor, kUsuario, kSenha});
  // The server is copied back from the main connection after the filter removed it, so each of the
  // three keys appears once.
  p << kServidor + u'=' + principal.param(kServidor) << kUsuario + u'=' + usuario << kSenha + u'=' + senha;
  login.setParams(p);
  bool aceito = true;
  try {
    login.open();
  } catch (const std::exception&) {
    aceito = false;
  }
  // The session, once open, no longer needs it.
  login.setParams(semChaves(login.params(), {kSenha}));
  return aceito;
}

bool usuarioLiberado(const QString& usuario, bool encerraItem) {
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("U_Verifica_Senha"),
                              encerraItem ? QStringLiteral("EncerrarItem") : QStringLiteral("LiberarExpedicao")));
  q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
  q.open();
  // False when no row comes back or the first column is not 1.
  return !q.isEmpty() && q.field(0).asInteger() == 1 && !q.field(0).isNull();
}

std::optional<QString> verificarUsuario(const QString& titulo) {
  db::Database* principal = db::Database::porAlias(QStringLiteral("Data_Base"));
  if (!principal) return std::nullopt;
  db::Database login;
  while (const auto c = Operador::atual().pedirCredenciais(titulo, {})) {
    // User trimmed and upper-cased, password lower-cased, the same cases the dialog fields force.
    const QString usuario = c->usuario.trimmed().toUpper();
    if (conectar(login, *principal, usuario, c->senha.toLower())) {
      // The session only proved the credentials, so it is closed before returning.
      login.close();
      return usuario;
    }
    Operador::atual().informar({QObject::tr("Senha e usuário não combinam !"), Operador::Tipo::Erro});
  }
  return std::nullopt;
}

}  // namespace credenciais
