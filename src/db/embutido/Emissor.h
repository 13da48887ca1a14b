#pragma once

#include "Arvore.h"
#include "Catalogo.h"

#include <QHash>
#include <QSet>

namespace db::embutido {

// A WITH query of the statement: the name the engine knows it by and its columns.
struct ConsultaCom {
  QString nomeSql;
  QVector<Coluna> colunas;
};

// The columns a FROM item (or a WITH query) offers to the expressions of its query.
struct Fonte {
  QString apelido;  // as compared: upper case unless quoted
  QVector<Coluna> colunas;
  bool conhecida = true;
};

struct Escopo {
  std::vector<Fonte> fontes;
  QHash<QString, ConsultaCom> com;  // WITH queries by their name in the statement
  const Escopo* pai = nullptr;

  const ConsultaCom* consultaCom(const QString& nome) const;
  Tipo tipoColuna(const QString& apelido, const QString& coluna) const;
  // The source (by apelido) that has the column, searching this level only.
  const Fonte* fonteDaColuna(const QString& coluna) const;
};

// How tightly an emitted expression binds, so that its parent puts parentheses around it
// only where the engine would read it otherwise.
namespace precedencia {
constexpr int kOu = 1;
constexpr int kE = 2;
constexpr int kNao = 3;
constexpr int kComparacao = 4;  // = <> < > <= >= IS IN LIKE BETWEEN
constexpr int kSoma = 6;
constexpr int kProduto = 7;
constexpr int kUnario = 9;
constexpr int kAtomo = 10;
}  // namespace precedencia

// An expression written out for the engine, with its type as the server would report it.
struct Saida {
  QString sql;
  Tipo tipo = Tipo::Desconhecido;
  int prec = precedencia::kAtomo;
};

// Writes the syntax tree out as SQLite's SQL, giving it the ERP server's semantics:
// outer joins written with (+), ROWNUM, pseudo-columns, sequences, package routines,
// NULL for '', concatenation that ignores NULL, decimal arithmetic, implicit conversions
// between numbers, texts and dates, the limits of the columns written, NULLs sorted as the
// server sorts them, and result columns named and typed as the server names and types them.
//
// The inline views of a statement become WITH queries of the statement's own, so that
// however deep a search dialog nests them the engine reads a flat list.
class Emissor {
 public:
  Emissor(const Catalogo& catalogo, const QString& sql, const Tokens& tokens);

  // A whole statement: a query, or a DML statement.
  QString instrucao(const Consulta& c, QVector<Coluna>* colunas);
  QString instrucao(const Dml& d);
  // An expression that stands alone (a routine call of a block, a column's DEFAULT or
  // CHECK, an index term): no inline views outside it.
  Saida expr(const Expr& e, const Escopo& escopo);
  // The statement's WITH queries in front of what was emitted with them.
  QString comConsultasCom(const QString& sql) const;
  // "BANCO"."NOME" of a table written with or without its schema.
  QString tabela(const Nome& nome, const InfoTabela** info = nullptr);
  static QString aspas(const QString& nome);
  // Whether what was emitted names a table of the plant's main file (DUAL aside).
  bool tocaPrincipal() const { return tocaPrincipal_; }

 private:
  QString consulta(const Consulta& c, const Escopo* pai, QVector<Coluna>* colunas);
  QString dml(const Dml& d);
  QString bloco(const BlocoSelect& b, const Escopo& escopoCom, const std::vector<Ordenacao>* ordem,
                QVector<Coluna>* colunas);
  QString itemFrom(const ItemFrom& item, Escopo& escopo, const Escopo& escopoCom);
  QString novaConsultaCom(const QString& corpo, const QString& colunas = {});
  QString ordenacao(const std::vector<Ordenacao>& ordem, const Escopo& escopo);
  QString condicoes(const std::vector<const Expr*>& lista, const Escopo& escopo);
  Saida chamada(const Expr& e, const Escopo& escopo);
  Saida decode(const Expr& e, const Escopo& escopo);
  Saida nvl(const Expr& e, const Escopo& escopo);
  Saida nome(const Expr& e, const Escopo& escopo);
  Saida sequencia(const Expr& e, const QString& seq, bool proximo);
  Saida rotina(const QString& nomeRotina, const std::vector<ExprP>& args, const Escopo& escopo, const Expr& e);
  Saida binaria(const Expr& e, const Escopo& escopo);
  Saida aritmetica(const Expr& e, const Escopo& escopo);
  Saida concatenacao(const Expr& e, const Escopo& escopo);
  Saida comparacao(const Expr& e, const Escopo& escopo);
  Saida especial(const Expr& e, const Escopo& escopo);  // BETWEEN, IN, LIKE, IS NULL
  QString argumentos(const std::vector<ExprP>& args, const Escopo& escopo, std::vector<Tipo>* tipos = nullptr);
  QString janela(const Janela& j, const Escopo& escopo);
  QString titulo(const Expr& e) const;
  [[noreturn]] void erro(const QString& oque, const Expr* e = nullptr) const;

  const Catalogo& cat_;
  const QString& sql_;
  const Tokens& tokens_;
  bool permitirExterno_ = false;
  bool tocaPrincipal_ = false;
  QStringList consultasCom_;                  // "NOME" AS (...), in the order they are needed
  QSet<QString> sequenciasRepetidas_;         // named more than once (NEXTVAL, CURRVAL with it)
  QHash<QString, int> ocorrencias_;           // of each repeated sequence so far
  QString idInstrucao_;
};

// Implicit conversions the server applies where two types meet.
namespace conversao {
bool ehParametro(const Expr& e);
// s as a number / a date / a text, when its type is not that already.
Saida paraNumero(const Saida& s);
Saida paraData(const Saida& s);
Saida paraTexto(const Saida& s);
// Compared values: the text side of a text/number pair becomes a number, the text side of
// a text/date pair a date; a bound value takes the known type of the other side.
void comparaveis(Saida& a, const Expr& ea, Saida& b, const Expr& eb);
QString entreParenteses(const Saida& s, int minimo);
}  // namespace conversao

}  // namespace db::embutido
