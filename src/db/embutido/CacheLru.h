#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <list>

namespace db::embutido {

// A cache of at most `capacidade` entries by statement text: the entry used least
// recently leaves first (and `aoSair` releases what it holds), so a station that runs
// statements built with literals for a whole shift keeps a flat memory.
template <typename V>
class CacheLru {
 public:
  explicit CacheLru(qsizetype capacidade, std::function<void(V&)> aoSair = {})
      : capacidade_(capacidade), aoSair_(std::move(aoSair)) {}
  ~CacheLru() { limpar(); }
  CacheLru(const CacheLru&) = delete;
  CacheLru& operator=(const CacheLru&) = delete;

  // The entry, now the most recently used; null when absent.
  V* achar(const QString& chave) {
    auto it = indice_.find(chave);
    if (it == indice_.end()) return nullptr;
    lista_.splice(lista_.begin(), lista_, it.value());
    return &lista_.front().second;
  }

  // The entry for the key, created empty when absent (and the oldest one dropped).
  V& obter(const QString& chave) {
    if (V* v = achar(chave)) return *v;
    if (lista_.size() >= static_cast<size_t>(capacidade_)) sair(std::prev(lista_.end()));
    lista_.emplace_front(chave, V{});
    indice_.insert(chave, lista_.begin());
    return lista_.front().second;
  }

  void limpar() {
    while (!lista_.empty()) sair(lista_.begin());
  }

  qsizetype tamanho() const { return indice_.size(); }
  qsizetype capacidade() const { return capacidade_; }

 private:
  using Lista = std::list<std::pair<QString, V>>;

  void sair(typename Lista::iterator it) {
    if (aoSair_) aoSair_(it->second);
    indice_.remove(it->first);
    lista_.erase(it);
  }

  qsizetype capacidade_;
  std::function<void(V&)> aoSair_;
  Lista lista_;
  QHash<QString, typename Lista::iterator> indice_;
};

}  // namespace db::embutido
