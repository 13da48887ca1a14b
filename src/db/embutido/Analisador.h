#pragma once

#include "Arvore.h"

namespace db::embutido {

// Recursive-descent parser of the ERP dialect. Builds the tree of a query, a DML
// statement or an expression from the tokens of one statement; anything it does not
// understand stops it with a db::Error that names the construct and the statement.
class Analisador {
 public:
  // How deep a statement may nest (parentheses, calls, subqueries) and how tall its tree
  // may grow (long chains of AND or ||): far beyond what a plant writes, well within
  // what the translation can walk.
  static constexpr int kProfundidadeMaxima = 200;
  static constexpr int kAlturaMaxima = 1000;

  Analisador(const Tokens& tokens, const QString& sql);

  std::unique_ptr<Consulta> consulta();
  std::unique_ptr<Dml> dml();
  ExprP expressao();
  Nome nomePontuado();

  const Token& atual() const { return t_[i_]; }
  const Token& adiante(int k) const;
  int posicao() const { return i_; }
  void irPara(int i) { i_ = i; }
  bool fim() const { return atual().tipo == Token::Tipo::Fim; }

  bool aceitar(QStringView palavraOuSimbolo);
  void esperar(QStringView palavraOuSimbolo);
  [[noreturn]] void erro(const QString& oque) const;
  // The source text of tokens [t0, t1).
  QString trecho(int t0, int t1) const;

 private:
  bool eh(const Token& t, QStringView p) const;
  BlocoSelect bloco();
  void listaFrom(BlocoSelect& b);
  ItemFrom itemFrom();
  std::vector<Ordenacao> ordenacao();
  ExprP expr(int precedencia);
  ExprP prefixo();
  ExprP primario();
  ExprP chamada(Nome nome, int t0);
  ExprP caso(int t0);
  std::unique_ptr<Janela> janela();
  ExprP novo(Expr::Tipo tipo, int t0);
  ExprP medido(ExprP e);
  void medir(Consulta& c);
  [[noreturn]] void fundoDemais() const;
  bool reservada(const Token& t) const;

  const Tokens& t_;
  const QString& sql_;
  int i_ = 0;
  int profundidade_ = 0;
  friend class Descida;
};

}  // namespace db::embutido
