#pragma once

#include "Catalogo.h"
#include "Token.h"
#include "Traducao.h"

#include <QHash>

namespace db::embutido {

class Analisador;

// Translates statements of the ERP dialect for the embedded engine. Translations are
// kept by statement text; the cache is emptied when the schema changes.
class Tradutor {
 public:
  explicit Tradutor(const Catalogo& catalogo) : cat_(catalogo) {}

  std::shared_ptr<const Traducao> traduzir(const QString& sql);
  void limparCache() { cache_.clear(); }
  qsizetype tamanhoCache() const { return cache_.size(); }

  // The statement with any password replaced, fit for a message.
  static QString semSenha(const QString& sql);

 private:
  std::shared_ptr<Traducao> traduzirTexto(const QString& sql);
  std::shared_ptr<Traducao> bloco(const QString& sql, const Tokens& t);
  std::shared_ptr<Traducao> criar(const QString& sql, const Tokens& t, Analisador& a);
  std::shared_ptr<Traducao> criarTabela(const QString& sql, const Tokens& t, Analisador& a);
  std::shared_ptr<Traducao> criarIndice(const QString& sql, Analisador& a, bool unico);
  std::shared_ptr<Traducao> remover(const QString& sql, Analisador& a);

  const Catalogo& cat_;
  QHash<QString, std::shared_ptr<const Traducao>> cache_;
};

}  // namespace db::embutido
