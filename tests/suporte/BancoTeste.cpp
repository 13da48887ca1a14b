#include "BancoTeste.h"

#include <QtTest>

BancoTeste::BancoTeste() {
  arquivo_ = pasta_.filePath(QStringLiteral("planta.db"));
  conexao_ = db::embutido::ConexaoEmbutida::abrir({arquivo_, {}, std::nullopt, true});
  database_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
  database_->setParams({QStringLiteral("SERVER NAME=") + arquivo_});
  database_->setHandle(conexao_);
}

BancoTeste::~BancoTeste() {
  database_.reset();
  conexao_.reset();
}

void BancoTeste::executar(const QStringList& instrucoes) {
  for (const QString& sql : instrucoes) database_->execSql(sql);
}

std::shared_ptr<db::embutido::ConexaoEmbutida> BancoTeste::outraSessao(const QString& usuario, std::optional<QString> senha) {
  return db::embutido::ConexaoEmbutida::abrir({arquivo_, usuario, std::move(senha), false});
}
