#pragma once

#include "Token.h"

#include <QStringList>
#include <memory>
#include <vector>

// The syntax tree of the ERP dialect: enough of Oracle SQL to run what the plant's
// programs and stored layouts send. The parser builds it; the emitter writes it out for
// the embedded engine.
namespace db::embutido {

struct Consulta;
struct Expr;
using ExprP = std::unique_ptr<Expr>;

// One part of a dotted name (schema.table.column, schema.package.routine).
struct ParteNome {
  QString texto;
  bool aspas = false;
  // The name as the server compares it: upper case unless it was quoted.
  QString chave() const { return aspas ? texto : texto.toUpper(); }
};
using Nome = QVector<ParteNome>;
QString nomeCompleto(const Nome& nome);  // parts' keys joined by "."

struct Ordenacao {
  ExprP expr;
  bool descendente = false;
  enum class Nulos { Padrao, Primeiro, Ultimo } nulos = Nulos::Padrao;
};

struct Janela {  // OVER (PARTITION BY ... ORDER BY ... [frame])
  std::vector<ExprP> particao;
  std::vector<Ordenacao> ordem;
  QString quadro;  // ROWS/RANGE clause, passed as written
};

struct Expr {
  enum class Tipo {
    Literal,      // number, text or NULL (token holds it)
    Parametro,    // :NAME
    Nome,         // column, pseudo-column, package function without parentheses, sequence
    Chamada,      // function(args) [OVER (...)]
    Binaria,      // op: + - * / || = <> < > <= >= AND OR
    Unaria,       // op: - + NOT
    Caso,         // CASE [operand] WHEN .. THEN .. [ELSE ..] END; filhos: [operand] pairs.. [else]
    Subconsulta,  // (SELECT ...)
    Lista,        // (a, b, ...)
    Entre,        // filhos: alvo, baixo, alto
    Em,           // filhos: alvo, valores... ; or consulta
    ENulo,        // filhos: alvo
    Como,         // filhos: alvo, padrao [, escape]
    Existe,       // consulta
    Estrela,      // * or nome.*
    Conversao,    // CAST(filho AS op)
  };

  Tipo tipo = Tipo::Literal;
  int t0 = 0, t1 = 0;  // tokens [t0, t1) of the source
  Token token;         // Literal and Parametro
  QString op;          // operator, function name, CAST target
  Nome nome;           // Nome, Chamada, Estrela
  bool externo = false;    // Nome followed by (+)
  bool negado = false;     // NOT LIKE / NOT IN / NOT BETWEEN / IS NOT NULL
  bool distinto = false;   // COUNT(DISTINCT x)
  bool temOperando = false;  // Caso: simple CASE
  bool temSenao = false;     // Caso: has ELSE
  std::vector<ExprP> filhos;
  std::unique_ptr<Consulta> consulta;
  std::unique_ptr<Janela> janela;
  int altura = 1;  // levels of the tree below and including this node
};

struct ItemSelect {
  ExprP expr;
  QString apelido;
  bool apelidoAspas = false;
  bool temApelido = false;
};

struct ItemFrom {
  Nome tabela;                        // when a table or view
  std::unique_ptr<Consulta> subconsulta;
  QString apelido;                    // as written (unquoted ones compare in upper case)
  bool apelidoAspas = false;
  // ANSI join onto the items before it: "" for a comma item, else "JOIN", "LEFT JOIN", ...
  QString juncao;
  ExprP condicao;                     // ON
  QStringList usando;                 // USING (...)
};

struct BlocoSelect {
  bool distinto = false;
  std::vector<ItemSelect> itens;
  std::vector<ItemFrom> from;
  ExprP onde;
  std::vector<ExprP> agrupamento;
  ExprP tendo;
  std::unique_ptr<Consulta> parenteses;  // a member of a compound written as "( SELECT ... )"
};

struct Consulta {
  std::vector<std::pair<QString, std::unique_ptr<Consulta>>> com;  // WITH name AS (...)
  std::vector<BlocoSelect> blocos;
  QStringList operadores;  // between blocos: UNION, UNION ALL, MINUS, INTERSECT
  std::vector<Ordenacao> ordem;
  int altura = 1;
};

struct Atribuicao {
  ParteNome coluna;
  ExprP valor;
};

struct Dml {
  enum class Tipo { Insert, Update, Delete } tipo = Tipo::Insert;
  Nome tabela;
  QString apelido;
  std::vector<ParteNome> colunas;  // INSERT column list
  std::vector<ExprP> valores;      // INSERT VALUES
  std::unique_ptr<Consulta> origem;  // INSERT ... SELECT
  std::vector<Atribuicao> atribuicoes;  // UPDATE SET
  ExprP onde;
};

}  // namespace db::embutido
