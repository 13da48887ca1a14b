/*
 * Gives each test its own embedded database in a temporary folder, created empty or copied from a
 * model's three files, and opens one session on it wrapped in a Database under a fixed alias.
 * Statements, fixture files and row reads all go through that Database. consolidar prepares a
 * model's files for copying, and outraSessao opens further sessions on the same file.
 */
#include "BancoTeste.h"

#include "db/Query.h"

#include <QFile>
#include <QtTest>
#include <sqlite3.h>

namespace {
// The suffixes of the three files; the first adds nothing and so names the main file itself.
const QStringList kSufixos = {QString(), QStringLiteral("-autonomo"), QStringLiteral("-sequencias")};
}

BancoTeste::BancoTeste() {
  arquivo_ = pasta_.filePath(QStringLiteral("planta.db"));
  abrir(true);
}

BancoTeste::BancoTeste(const QString& modelo) {
  arquivo_ = pasta_.filePath(QStringLiteral("planta.db"));
  for (const QString& sufixo : kSufixos) QFile::copy(modelo + sufixo, arquivo_ + sufixo);
  // The copies come first, so this opens the copied files instead of creating new ones.
  abrir(false);
}

void BancoTeste::consolidar(const QString& arquivo) {
  auto c = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  c->executar(QStringLiteral("SELECT 1 FROM DUAL"));
  // A TRUNCATE checkpoint moves each write-ahead log into its database, for main and for the
  // AUTONOMO schema, and empties the log.
  sqlite3_exec(c->nativo(), "PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA AUTONOMO.wal_checkpoint(TRUNCATE);", nullptr, nullptr,
               nullptr);
}

void BancoTeste::abrir(bool criar) {
  conexao_ = db::embutido::ConexaoEmbutida::abrir({arquivo_, {}, std::nullopt, criar});
  database_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
  database_->setParams({QStringLiteral("SERVER NAME=") + arquivo_});
  database_->setHandle(conexao_);
}

BancoTeste::~BancoTeste() {
  // The Database is released before the session it holds; the folder, declared first, is removed
  // only after both.
  database_.reset();
  conexao_.reset();
}

void BancoTeste::executar(const QStringList& instrucoes) {
  for (const QString& sql : instrucoes) database_->execSql(sql);
}

std::shared_ptr<db::embutido::ConexaoEmbutida> BancoTeste::outraSessao(const QString& usuario, std::optional<QString> senha) {
  return db::embutido::ConexaoEmbutida::abrir({arquivo_, usuario, std::move(senha), false});
}

void BancoTeste::executarFixture(const QString& relativo) {
  QFile f(qEnvironmentVariable("EXPEDICAO_FIXTURES") + u'/' + relativo);
  if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s not found", qPrintable(relativo));
  QStringList instrucoes;
  QString atual;
  for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (l.startsWith(QStringLiteral("--"))) continue;
    // An unindented line closes the statement gathered so far. For example, "INSERT …", "  VALUES
    // (1)", "INSERT …" give two statements. Comment lines are dropped even in the middle of a
    // statement.
    if (!l.startsWith(u' ') && !atual.trimmed().isEmpty()) {
      instrucoes << atual;
      atual.clear();
    }
    atual += l + u'\n';
  }
  if (!atual.trimmed().isEmpty()) instrucoes << atual;
  executar(instrucoes);
}

QString BancoTeste::linhas(db::Database& banco, const QString& sql, const QVariantMap& valores) {
  db::Query q;
  q.setDatabase(&banco);
  q.setSql(sql);
  // Values by name in any letter case; a statement takes those it names.
  for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
    if (db::Param* p = q.findParam(it.key())) p->setValue(it.value());
  }
  q.open();
  QStringList saida;
  for (; !q.eof(); q.next()) {
    QStringList colunas;
    for (int k = 0; k < q.fieldCount(); ++k) colunas << q.field(k).asString();
    saida << colunas.join(u'|');
  }
  // Rows (1, a) and (2, b) give "1|a;2|b"; no rows give an empty string.
  return saida.join(u';');
}
