#pragma once

#include "../Driver.h"

#include <QString>

namespace db::odbc {

// A session on the plant's server through ODBC, on Qt's own ODBC driver (QODBC over
// unixODBC and the server's ODBC driver). Statements are sent as written: only the named
// parameters become ODBC markers, bound in order. "SERVER NAME" is the data source's
// name or a whole connection string ("DRIVER=...;SERVER=..."), "USER NAME" and
// "PASSWORD" the login; SHARED AUTOCOMMIT as the ERP expects, unless a transaction is
// started. A session whose server went away says so, and the database component opens a
// new one for its next statement.
class ConexaoOdbc final : public Conexao, public std::enable_shared_from_this<ConexaoOdbc> {
 public:
  static std::shared_ptr<ConexaoOdbc> abrir(const Parametros& parametros);
  ~ConexaoOdbc() override;

  std::unique_ptr<Comando> preparar(const QString& sql) override;
  void iniciarTransacao() override;
  void confirmar() override;
  void desfazer() override;
  bool emTransacao() const override { return transacao_; }
  QString usuario() const override { return usuario_; }
  QString driver() const override { return QStringLiteral("ORACLE"); }
  bool perdida() const override;

  // The Qt connection's name (QSqlDatabase::database(nome)).
  const QString& nome() const { return nome_; }
  // A statement failed: whether the server is still there is asked of the ODBC driver.
  void verificarSessao();

 private:
  ConexaoOdbc() = default;
  void terminar(bool confirmar);

  QString nome_;
  QString usuario_;
  bool transacao_ = false;
  bool perdida_ = false;
};

// ":NAME" markers become "?" (outside literals, quoted names and comments); ordem
// receives the name bound at each position.
QString comMarcadores(const QString& sql, QStringList* ordem);

// The ODBC handle behind a handle() of Qt's ODBC driver (a connection's or a
// statement's); null when there is none.
void* manipulador(const QVariant& handle);

}  // namespace db::odbc
