#pragma once

#include "db/Database.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QTemporaryDir>
#include <memory>

// A fresh embedded database in a temporary folder, reached through the real data layer
// under the alias "Data_Base". Each test builds its own from DDL and a small fixture.
class BancoTeste {
 public:
  BancoTeste();
  // A copy of a database prepared before (its three files), opened afresh.
  explicit BancoTeste(const QString& modelo);
  ~BancoTeste();

  db::Database& database() { return *database_; }
  std::shared_ptr<db::embutido::ConexaoEmbutida> conexao() { return conexao_; }
  QString arquivo() const { return arquivo_; }
  // Closes every session of the database and folds the write-ahead logs into the files,
  // so that they can be copied.
  static void consolidar(const QString& arquivo);

  // Runs statements of the dialect, one per string.
  void executar(const QStringList& instrucoes);
  // Runs a fixture of tests/fixtures: one statement per line, a statement going on in the
  // lines that start with a blank; lines that start with "--" are comments.
  void executarFixture(const QString& relativo);
  // Rows as text: columns joined by "|", rows by ";", values as the fields show them.
  static QString linhas(db::Database& banco, const QString& sql, const QVariantMap& valores = {});
  QString linhas(const QString& sql, const QVariantMap& valores = {}) { return linhas(*database_, sql, valores); }
  // A second session on the same files, as another part of the process would open.
  std::shared_ptr<db::embutido::ConexaoEmbutida> outraSessao(const QString& usuario = {},
                                                            std::optional<QString> senha = std::nullopt);

 private:
  void abrir(bool criar);

  QTemporaryDir pasta_;
  QString arquivo_;
  std::shared_ptr<db::embutido::ConexaoEmbutida> conexao_;
  std::unique_ptr<db::Database> database_;
};
