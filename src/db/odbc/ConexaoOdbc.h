#pragma once

#include "../Driver.h"

namespace db::odbc {

// A session on a production ERP server through ODBC (Debian's unixODBC with the server's
// driver). Statements are sent as written: only the named parameters become ODBC
// markers, bound in order. "SERVER NAME" is the data source, "USER NAME" and "PASSWORD"
// the login; SHARED AUTOCOMMIT as the ERP expects, unless a transaction is started.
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

  void* dbc() const { return dbc_; }

 private:
  ConexaoOdbc() = default;
  void terminar(bool confirmar);

  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool transacao_ = false;
  QString usuario_;
};

// ":NAME" markers become "?" (outside literals and quoted names); ordem receives the
// name bound at each position.
QString comMarcadores(const QString& sql, QStringList* ordem);

// The diagnostic text of an ODBC handle.
QString diagnostico(short tipoHandle, void* handle);

}  // namespace db::odbc
