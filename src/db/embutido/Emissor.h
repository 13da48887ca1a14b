#pragma once

#include "Arvore.h"
#include "Catalogo.h"

#include <QHash>
#include <QSet>

namespace db::embutido {

// The columns a FROM item (or a WITH query) offers to the expressions of its query.
struct Fonte {
  QString apelido;  // as compared: upper case unless quoted
  QVector<Coluna> colunas;
  bool conhecida = true;
};

struct Escopo {
  std::vector<Fonte> fontes;
  QHash<QString, QVector<Coluna>> com;  // WITH queries by name
  const Escopo* pai = nullptr;

  const QVector<Coluna>* consultaCom(const QString& nome) const;
  Tipo tipoColuna(const QString& apelido, const QString& coluna) const;
  // The source (by apelido) that has the column, searching this level only.
  const Fonte* fonteDaColuna(const QString& coluna) const;
};

// An expression written out for the engine, with its type as the server would report it.
struct Saida {
  QString sql;
  Tipo tipo = Tipo::Desconhecido;
};

// Writes the syntax tree out as SQLite's SQL, giving it the ERP server's semantics:
// outer joins written with (+), ROWNUM, pseudo-columns, sequences, package routines,
// NULL for '', concatenation that ignores NULL, exact division, NULLs sorted as the server
// sorts them, and result columns named and typed as the server names and types them.
class Emissor {
 public:
  Emissor(const Catalogo& catalogo, const QString& sql, const Tokens& tokens);

  QString consulta(const Consulta& c, const Escopo* pai, QVector<Coluna>* colunas);
  QString dml(const Dml& d);
  Saida expr(const Expr& e, const Escopo& escopo);
  // "BANCO"."NOME" of a table written with or without its schema.
  QString tabela(const Nome& nome, const InfoTabela** info = nullptr);
  static QString aspas(const QString& nome);

 private:
  QString bloco(const BlocoSelect& b, const Escopo& escopoCom, const std::vector<Ordenacao>* ordem,
                QVector<Coluna>* colunas);
  QString itemFrom(const ItemFrom& item, Escopo& escopo, const Escopo& escopoCom);
  QString ordenacao(const std::vector<Ordenacao>& ordem, const Escopo& escopo);
  Saida chamada(const Expr& e, const Escopo& escopo);
  Saida nome(const Expr& e, const Escopo& escopo);
  Saida rotina(const QString& nomeRotina, const std::vector<ExprP>& args, const Escopo& escopo, const Expr& e);
  QString argumentos(const std::vector<ExprP>& args, const Escopo& escopo, std::vector<Tipo>* tipos = nullptr);
  QString janela(const Janela& j, const Escopo& escopo);
  QString titulo(const Expr& e) const;
  [[noreturn]] void erro(const QString& oque, const Expr* e = nullptr) const;

  const Catalogo& cat_;
  const QString& sql_;
  const Tokens& tokens_;
  bool permitirExterno_ = false;
};

}  // namespace db::embutido
