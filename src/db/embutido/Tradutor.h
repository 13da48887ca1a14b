#pragma once

#include "CacheLru.h"
#include "Catalogo.h"
#include "Token.h"
#include "Traducao.h"

namespace db::embutido {

class Analisador;

// Translates statements of the ERP dialect for the embedded engine. Translations are
// kept by statement text, the most recently used ones; the cache is emptied when the
// schema changes.
class Tradutor {
 public:
  static constexpr qsizetype kCapacidadeCache = 512;

  explicit Tradutor(const Catalogo& catalogo) : cat_(catalogo), cache_(kCapacidadeCache) {}

  std::shared_ptr<const Traducao> traduzir(const QString& sql);
  void limparCache() { cache_.limpar(); }
  qsizetype tamanhoCache() const { return cache_.tamanho(); }

  // The statement with any password replaced, fit for a message.
  static QString semSenha(const QString& sql);
  // Whether a statement names a password (IDENTIFIED BY), so that nothing of it is echoed.
  static bool comSenha(const QString& sql);

 private:
  std::shared_ptr<Traducao> traduzirTexto(const QString& sql);
  std::shared_ptr<Traducao> bloco(const QString& sql, const Tokens& t);
  std::shared_ptr<Traducao> criar(const QString& sql, const Tokens& t, Analisador& a);
  std::shared_ptr<Traducao> criarTabela(const QString& sql, const Tokens& t, Analisador& a);
  std::shared_ptr<Traducao> criarIndice(const QString& sql, Analisador& a, bool unico);
  std::shared_ptr<Traducao> remover(const QString& sql, Analisador& a);
  std::shared_ptr<Traducao> conta(Analisador& a, const QString& acao);

  const Catalogo& cat_;
  CacheLru<std::shared_ptr<const Traducao>> cache_;
};

}  // namespace db::embutido
