#include "Contas.h"

#include "db/Database.h"
#include "db/Error.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace erp {

namespace {

// Account statements take no binds: the name and the password are written into the
// statement, so both are checked first. The engine keeps such statements out of its
// cache and out of every error message.
QString nomeValidado(const QString& usuario) {
  static const QRegularExpression nome(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_$#]{0,29}$)"));
  if (!nome.match(usuario).hasMatch()) throw db::Error(QStringLiteral("Nome de usuário inválido: %1").arg(usuario));
  return usuario.toUpper();
}

QString senhaEntreAspas(const QString& senha) {
  if (senha.isEmpty() || senha.contains(u'"') || senha.contains(u'\n') || senha.contains(u'\r')) {
    throw db::Error(QStringLiteral("Senha inválida: não pode ser vazia nem conter aspas duplas ou quebras de linha"));
  }
  return u'"' + senha + u'"';
}

}  // namespace

void criarConta(db::Database& banco, const QString& usuario, const QString& senha) {
  banco.execSql(QStringLiteral("CREATE USER ") + nomeValidado(usuario) + QStringLiteral(" IDENTIFIED BY ") + senhaEntreAspas(senha));
}

void bloquearConta(db::Database& banco, const QString& usuario) {
  banco.execSql(QStringLiteral("ALTER USER ") + nomeValidado(usuario) + QStringLiteral(" ACCOUNT LOCK"));
}

void criarPapelAplicacao(db::Database& banco, const QString& senha) {
  banco.execSql(QStringLiteral("CREATE ROLE ") + kPapelAplicacao + QStringLiteral(" IDENTIFIED BY ") + senhaEntreAspas(senha));
}

QString gerarSenha(int tamanho) {
  static const QString simbolos = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  QString senha;
  for (int k = 0; k < tamanho; ++k) senha += simbolos[QRandomGenerator::system()->bounded(static_cast<int>(simbolos.size()))];
  return senha;
}

}  // namespace erp
