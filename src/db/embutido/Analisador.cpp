/*
 * A recursive-descent parser over a token list. consulta() reads a query: WITH, SELECT blocks
 * joined by set operators, ORDER BY and a FOR UPDATE clause that is accepted and dropped. dml()
 * reads INSERT, UPDATE or DELETE, and expressao() reads expressions by precedence climbing through
 * expr(), prefixo() and primario(). i_ indexes t_, and past its end adiante() keeps returning the
 * last token. Unsupported constructs go to erro(), which throws db::Error quoting the nearby text.
 * Built nodes pass through medido() or medir() to bound tree height, while Descida bounds
 * recursion depth.
 */
#include "Analisador.h"

#include "../Error.h"

#include <QSet>
#include <algorithm>

namespace db::embutido {

// Joins each part's key with dots, so a two-part name gives "A.B".
QString nomeCompleto(const Nome& nome) {
  QStringList partes;
  for (const ParteNome& p : nome) partes.append(p.chave());
  return partes.join(u'.');
}

namespace {

// Words that end an expression or a list, and so can never be an alias without AS.
const QSet<QString>& palavrasReservadas() {
  // reservada() compares upper-cased text, so the set holds only upper-case words.
  static const QSet<QString> s = {
      QStringLiteral("SELECT"), QStringLiteral("FROM"),      QStringLiteral("WHERE"),    QStringLiteral("GROUP"),
      QStringLiteral("ORDER"),  QStringLiteral("HAVING"),    QStringLiteral("UNION"),    QStringLiteral("MINUS"),
      QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("CONNECT"),  QStringLiteral("START"),
      QStringLiteral("INTO"),   QStringLiteral("FOR"),       QStringLiteral("AND"),      QStringLiteral("OR"),
      QStringLiteral("NOT"),    QStringLiteral("ON"),        QStringLiteral("USING"),    QStringLiteral("JOIN"),
      QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),     QStringLiteral("INNER"),    QStringLiteral("FULL"),
      QStringLiteral("CROSS"),  QStringLiteral("NATURAL"),   QStringLiteral("OUTER"),    QStringLiteral("SET"),
      QStringLiteral("VALUES"), QStringLiteral("WHEN"),      QStringLiteral("THEN"),     QStringLiteral("ELSE"),
      QStringLiteral("END"),    QStringLiteral("AS"),        QStringLiteral("IS"),       QStringLiteral("IN"),
      QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),   QStringLiteral("WITH"),     QStringLiteral("MODEL"),
      QStringLiteral("PARTITION"), QStringLiteral("RETURNING"), QStringLiteral("LOG"),   QStringLiteral("NULLS"),
      QStringLiteral("ASC"),    QStringLiteral("DESC"),      QStringLiteral("PIVOT"),    QStringLiteral("UNPIVOT"),
      QStringLiteral("OFFSET"), QStringLiteral("FETCH"),     QStringLiteral("ESCAPE"),
  };
  return s;
}

bool comparacao(const Token& t) {
  // Only symbol tokens count, so a name token never reads as a comparison.
  if (t.tipo != Token::Tipo::Simbolo) return false;
  return t.texto == u"=" || t.texto == u"<>" || t.texto == u"<" || t.texto == u">" || t.texto == u"<=" ||
         t.texto == u">=";
}

}  // namespace

Analisador::Analisador(const Tokens& tokens, const QString& sql) : t_(tokens), sql_(sql) {}

const Token& Analisador::adiante(int k) const {
  const int j = i_ + k;
  // Reading past the end yields the last token again, so lookahead never leaves t_.
  return j < t_.size() ? t_[j] : t_.last();
}

bool Analisador::eh(const Token& t, QStringView p) const {
  // Symbols compare by exact text; names go through Token::eh.
  if (t.tipo == Token::Tipo::Simbolo) return t.texto == p;
  return t.eh(p);
}

bool Analisador::aceitar(QStringView p) {
  if (!eh(atual(), p)) return false;
  ++i_;
  return true;
}

void Analisador::esperar(QStringView p) {
  if (!aceitar(p)) {
    // erro() throws, so esperar() either consumes the expected token or does not return.
    erro(QStringLiteral("esperava \"%1\"").arg(p.toString()));
  }
}

QString Analisador::trecho(int t0, int t1) const {
  if (t1 <= t0) return {};
  // Slices the original SQL from the start of token t0 to the end of token t1-1, keeping the
  // source spacing; an empty range gives an empty string.
  return sql_.mid(t_[t0].inicio, t_[t1 - 1].fim - t_[t0].inicio);
}

void Analisador::erro(const QString& oque) const {
  const Token& t = atual();
  // At the end of input the message says so instead of quoting an empty slice.
  const QString perto = t.tipo == Token::Tipo::Fim ? QStringLiteral("fim da instrução")
                                                   : QStringLiteral("\"%1\"").arg(sql_.mid(t.inicio, t.fim - t.inicio));
  // The position is 1-based: a token at offset 0 is reported as position 1.
  throw Error(QStringLiteral("Construção não entendida (%1) em %2, posição %3").arg(oque, perto).arg(t.inicio + 1),
              sql_);
}

bool Analisador::reservada(const Token& t) const {
  // Only unquoted names are tested; a quoted name is never reserved and can always serve as an
  // alias.
  return t.tipo == Token::Tipo::Nome && palavrasReservadas().contains(t.texto.toUpper());
}

// Counts the levels of recursion while a statement is read: a statement nested beyond
// the limit stops with a message instead of exhausting the stack.
class Descida {
 public:
  // The counter is incremented before the test, so a depth of exactly kProfundidadeMaxima is
  // allowed and one level more throws.
  explicit Descida(Analisador& a) : a_(a) {
    if (++a_.profundidade_ > Analisador::kProfundidadeMaxima) a_.fundoDemais();
  }
  // Restores the depth when the parsing function returns or unwinds.
  ~Descida() { --a_.profundidade_; }
  Descida(const Descida&) = delete;
  Descida& operator=(const Descida&) = delete;

 private:
  Analisador& a_;
};

void Analisador::fundoDemais() const {
  throw Error(QStringLiteral("Instrução aninhada demais para o banco embutido (mais de %1 níveis de parênteses, "
                             "funções ou subconsultas, ou uma cadeia de mais de %2 operações)")
                  .arg(kProfundidadeMaxima)
                  .arg(kAlturaMaxima),
              sql_);
}

namespace {
// An absent child, such as a missing WHERE, counts as height 0.
int alturaDe(const Expr* e) { return e ? e->altura : 0; }
int alturaDe(const std::vector<Ordenacao>& ordem) {
  int h = 0;
  for (const Ordenacao& o : ordem) h = std::max(h, alturaDe(o.expr.get()));
  return h;
}
}  // namespace

// A node's height is one more than its tallest child, subquery or window part: a literal is 1 and
// "a + b" is 2. The check here bounds trees that grow without recursion, such as long operator
// chains built in expr()'s loop.
ExprP Analisador::medido(ExprP e) {
  int h = 0;
  for (const ExprP& f : e->filhos) h = std::max(h, alturaDe(f.get()));
  if (e->consulta) h = std::max(h, e->consulta->altura);
  if (e->janela) {
    for (const ExprP& p : e->janela->particao) h = std::max(h, alturaDe(p.get()));
    h = std::max(h, alturaDe(e->janela->ordem));
  }
  e->altura = h + 1;
  if (e->altura > kAlturaMaxima) fundoDemais();
  return e;
}

// The same measure for a whole query, across CTEs, blocks, FROM items and clauses. Nested queries
// were already measured when they were built, so their stored height is read.
void Analisador::medir(Consulta& c) {
  int h = alturaDe(c.ordem);
  for (const auto& com : c.com) h = std::max(h, com.second->altura);
  for (const BlocoSelect& b : c.blocos) {
    if (b.parenteses) h = std::max(h, b.parenteses->altura);
    for (const ItemSelect& i : b.itens) h = std::max(h, alturaDe(i.expr.get()));
    for (const ItemFrom& f : b.from) {
      if (f.subconsulta) h = std::max(h, f.subconsulta->altura);
      h = std::max(h, alturaDe(f.condicao.get()));
    }
    h = std::max({h, alturaDe(b.onde.get()), alturaDe(b.tendo.get())});
    for (const ExprP& g : b.agrupamento) h = std::max(h, alturaDe(g.get()));
  }
  c.altura = h + 1;
  if (c.altura > kAlturaMaxima) fundoDemais();
}

ExprP Analisador::novo(Expr::Tipo tipo, int t0) {
  auto e = std::make_unique<Expr>();
  e->tipo = tipo;
  e->t0 = t0;
  return e;
}

// ---------------------------------------------------------------- queries

std::unique_ptr<Consulta> Analisador::consulta() {
  // Each nested query counts as one level of depth.
  const Descida descida(*this);
  auto c = std::make_unique<Consulta>();
  if (aceitar(u"WITH")) {
    do {
      if (atual().tipo != Token::Tipo::Nome && atual().tipo != Token::Tipo::NomeAspas) erro(QStringLiteral("WITH"));
      // Unquoted names are upper-cased and quoted ones kept as written.
      const QString nome = atual().tipo == Token::Tipo::Nome ? atual().texto.toUpper() : atual().texto;
      ++i_;
      esperar(u"AS");
      esperar(u"(");
      auto sub = consulta();
      esperar(u")");
      c->com.emplace_back(nome, std::move(sub));
    } while (aceitar(u","));
  }
  c->blocos.push_back(bloco());
  for (;;) {
    QString op;
    if (aceitar(u"UNION")) {
      // operadores holds one entry fewer than blocos: operadores[k] joins blocos[k] and
      // blocos[k+1]. MINUS and EXCEPT are both recorded as "EXCEPT".
      op = aceitar(u"ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
    } else if (aceitar(u"MINUS") || aceitar(u"EXCEPT")) {
      op = QStringLiteral("EXCEPT");
    } else if (aceitar(u"INTERSECT")) {
      op = QStringLiteral("INTERSECT");
    } else {
      break;
    }
    c->operadores.append(op);
    c->blocos.push_back(bloco());
  }
  // ORDER BY is read after every block, so it belongs to the whole compound query.
  if (eh(atual(), u"ORDER")) {
    ++i_;
    esperar(u"BY");
    c->ordem = ordenacao();
  }
  if (aceitar(u"FOR")) {
    // Row locks mean nothing to a single-writer engine: FOR UPDATE [OF ...] [NOWAIT|WAIT n|SKIP LOCKED]
    esperar(u"UPDATE");
    if (aceitar(u"OF")) {
      do nomePontuado();
      while (aceitar(u","));
    }
    if (!aceitar(u"NOWAIT")) {
      if (aceitar(u"WAIT")) {
        // The wait count is skipped without being checked.
        ++i_;
      } else if (aceitar(u"SKIP")) {
        esperar(u"LOCKED");
      }
    }
  }
  // Measured only after every part is attached, since the height is taken from the parts.
  medir(*c);
  return c;
}

BlocoSelect Analisador::bloco() {
  BlocoSelect b;
  // A parenthesised block holds a nested query and has no SELECT list of its own.
  if (eh(atual(), u"(")) {
    ++i_;
    b.parenteses = consulta();
    esperar(u")");
    return b;
  }
  esperar(u"SELECT");
  // UNIQUE is treated as DISTINCT.
  if (aceitar(u"DISTINCT") || aceitar(u"UNIQUE")) {
    b.distinto = true;
  } else {
    aceitar(u"ALL");
  }
  do {
    ItemSelect item;
    item.expr = expressao();
    // After AS a name must follow; the alias itself is taken by the test below.
    if (aceitar(u"AS")) {
      if (atual().tipo != Token::Tipo::Nome && atual().tipo != Token::Tipo::NomeAspas) erro(QStringLiteral("apelido"));
    }
    // Without AS, any non-reserved name counts as an alias, so "SELECT a b" gives alias b, while a
    // reserved word such as FROM ends the item. The alias text is kept as written.
    if ((atual().tipo == Token::Tipo::Nome && !reservada(atual())) || atual().tipo == Token::Tipo::NomeAspas) {
      item.temApelido = true;
      item.apelidoAspas = atual().tipo == Token::Tipo::NomeAspas;
      item.apelido = atual().texto;
      ++i_;
    }
    b.itens.push_back(std::move(item));
  } while (aceitar(u","));
  if (eh(atual(), u"INTO")) erro(QStringLiteral("SELECT ... INTO só existe em PL/SQL"));
  // FROM is optional here.
  if (aceitar(u"FROM")) listaFrom(b);
  if (aceitar(u"WHERE")) b.onde = expressao();
  if (eh(atual(), u"CONNECT") || eh(atual(), u"START")) erro(QStringLiteral("consulta hierárquica"));
  if (eh(atual(), u"GROUP")) {
    ++i_;
    esperar(u"BY");
    do b.agrupamento.push_back(expressao());
    while (aceitar(u","));
  }
  if (aceitar(u"HAVING")) b.tendo = expressao();
  return b;
}

void Analisador::listaFrom(BlocoSelect& b) {
  b.from.push_back(itemFrom());
  for (;;) {
    // Comma-separated tables are plain items with an empty juncao.
    if (aceitar(u",")) {
      b.from.push_back(itemFrom());
      continue;
    }
    QString juncao;
    if (aceitar(u"JOIN")) {
      juncao = QStringLiteral("JOIN");
    } else if (aceitar(u"INNER")) {
      esperar(u"JOIN");
      juncao = QStringLiteral("JOIN");
    } else if (aceitar(u"LEFT")) {
      aceitar(u"OUTER");
      esperar(u"JOIN");
      juncao = QStringLiteral("LEFT JOIN");
    } else if (aceitar(u"RIGHT")) {
      aceitar(u"OUTER");
      esperar(u"JOIN");
      juncao = QStringLiteral("RIGHT JOIN");
    } else if (aceitar(u"FULL")) {
      aceitar(u"OUTER");
      esperar(u"JOIN");
      juncao = QStringLiteral("FULL JOIN");
    } else if (aceitar(u"CROSS")) {
      esperar(u"JOIN");
      juncao = QStringLiteral("CROSS JOIN");
    } else if (eh(atual(), u"NATURAL")) {
      erro(QStringLiteral("NATURAL JOIN"));
    } else {
      break;
    }
    ItemFrom item = itemFrom();
    item.juncao = juncao;
    if (aceitar(u"ON")) {
      item.condicao = expressao();
    } else if (aceitar(u"USING")) {
      esperar(u"(");
      do {
        // USING columns: unquoted names are upper-cased. The token type is not checked, so any
        // token is taken as a column.
        item.usando.append(atual().tipo == Token::Tipo::Nome ? atual().texto.toUpper() : atual().texto);
        ++i_;
      } while (aceitar(u","));
      esperar(u")");
    } else if (juncao != u"CROSS JOIN") {
      erro(QStringLiteral("junção sem ON"));
    }
    b.from.push_back(std::move(item));
  }
}

ItemFrom Analisador::itemFrom() {
  ItemFrom item;
  // A "(" in FROM always starts a subquery.
  if (aceitar(u"(")) {
    item.subconsulta = consulta();
    esperar(u")");
  } else {
    item.tabela = nomePontuado();
    // An "@" after a table name is a database link.
    if (eh(atual(), u"@")) erro(QStringLiteral("acesso remoto por database link"));
  }
  if ((atual().tipo == Token::Tipo::Nome && !reservada(atual())) || atual().tipo == Token::Tipo::NomeAspas) {
    item.apelidoAspas = atual().tipo == Token::Tipo::NomeAspas;
    item.apelido = atual().texto;
    ++i_;
  }
  return item;
}

std::vector<Ordenacao> Analisador::ordenacao() {
  std::vector<Ordenacao> ordem;
  do {
    Ordenacao o;
    o.expr = expressao();
    // Ascending is the default, and nulos keeps its default when NULLS is absent.
    if (aceitar(u"DESC")) {
      o.descendente = true;
    } else {
      aceitar(u"ASC");
    }
    if (aceitar(u"NULLS")) {
      if (aceitar(u"FIRST")) {
        o.nulos = Ordenacao::Nulos::Primeiro;
      } else {
        esperar(u"LAST");
        o.nulos = Ordenacao::Nulos::Ultimo;
      }
    }
    ordem.push_back(std::move(o));
  } while (aceitar(u","));
  return ordem;
}

Nome Analisador::nomePontuado() {
  Nome nome;
  for (;;) {
    const Token& t = atual();
    if (t.tipo != Token::Tipo::Nome && t.tipo != Token::Tipo::NomeAspas) erro(QStringLiteral("esperava um nome"));
    nome.append(ParteNome{t.texto, t.tipo == Token::Tipo::NomeAspas});
    ++i_;
    // The loop continues only when a dot is followed by a name, so "t.*" stops before the dot and
    // leaves ".*" to primario().
    if (!(eh(atual(), u".") && (adiante(1).tipo == Token::Tipo::Nome || adiante(1).tipo == Token::Tipo::NomeAspas)))
      break;
    ++i_;
  }
  return nome;
}

// ---------------------------------------------------------------- DML

std::unique_ptr<Dml> Analisador::dml() {
  auto d = std::make_unique<Dml>();
  // A DML alias is upper-cased when unquoted, unlike select-list aliases.
  auto apelido = [&] {
    if ((atual().tipo == Token::Tipo::Nome && !reservada(atual())) || atual().tipo == Token::Tipo::NomeAspas) {
      d->apelido = atual().tipo == Token::Tipo::Nome ? atual().texto.toUpper() : atual().texto;
      ++i_;
    }
  };
  if (aceitar(u"INSERT")) {
    d->tipo = Dml::Tipo::Insert;
    esperar(u"INTO");
    d->tabela = nomePontuado();
    apelido();
    // A "(" followed by SELECT or WITH is the source query, not a column list.
    if (eh(atual(), u"(") && !(eh(adiante(1), u"SELECT") || eh(adiante(1), u"WITH"))) {
      ++i_;
      do {
        const Token& t = atual();
        if (t.tipo != Token::Tipo::Nome && t.tipo != Token::Tipo::NomeAspas) erro(QStringLiteral("coluna"));
        d->colunas.push_back(ParteNome{t.texto, t.tipo == Token::Tipo::NomeAspas});
        ++i_;
      } while (aceitar(u","));
      esperar(u")");
    }
    if (aceitar(u"VALUES")) {
      esperar(u"(");
      do d->valores.push_back(expressao());
      while (aceitar(u","));
      esperar(u")");
    } else {
      // The source query may be wrapped in parentheses.
      const bool parenteses = aceitar(u"(");
      d->origem = consulta();
      if (parenteses) esperar(u")");
    }
  } else if (aceitar(u"UPDATE")) {
    d->tipo = Dml::Tipo::Update;
    d->tabela = nomePontuado();
    apelido();
    esperar(u"SET");
    do {
      if (eh(atual(), u"(")) erro(QStringLiteral("atribuição de várias colunas"));
      Nome coluna = nomePontuado();
      esperar(u"=");
      // Only the last part of a qualified column is kept: "t.preco = 1" assigns preco.
      d->atribuicoes.push_back(Atribuicao{coluna.last(), expressao()});
    } while (aceitar(u","));
    if (aceitar(u"WHERE")) d->onde = expressao();
  } else if (aceitar(u"DELETE")) {
    d->tipo = Dml::Tipo::Delete;
    // FROM is optional after DELETE.
    aceitar(u"FROM");
    d->tabela = nomePontuado();
    apelido();
    if (aceitar(u"WHERE")) d->onde = expressao();
  } else {
    erro(QStringLiteral("instrução"));
  }
  if (eh(atual(), u"RETURNING")) erro(QStringLiteral("RETURNING ... INTO"));
  return d;
}

// ---------------------------------------------------------------- expressions
//
// Precedence, loosest first, as on the ERP's server: OR, AND, NOT, comparisons
// (= <> < > <= >= LIKE BETWEEN IN IS), + - ||, * /, unary sign.

ExprP Analisador::expressao() { return expr(1); }

// minimo is the loosest level this call may consume: 1 OR, 2 AND, 3 NOT (in prefixo), 4
// comparisons, 5 + - ||, 6 * /, 7 unary sign. The right operand is read one level tighter, which
// makes operators left-associative: "a - b - c" becomes (a - b) - c.
ExprP Analisador::expr(int minimo) {
  const Descida descida(*this);
  const int t0 = i_;
  ExprP esquerda = prefixo();
  // Builds a node from the current left operand and the given right one, spanning t0 to the
  // current token, and makes it the new left operand.
  auto binaria = [&](const QString& op, ExprP direita) {
    auto e = novo(Expr::Tipo::Binaria, t0);
    e->op = op;
    e->filhos.push_back(std::move(esquerda));
    e->filhos.push_back(std::move(direita));
    e->t1 = i_;
    esquerda = medido(std::move(e));
  };
  for (;;) {
    const Token& t = atual();
    if (eh(t, u"OR") && minimo <= 1) {
      ++i_;
      binaria(QStringLiteral("OR"), expr(2));
    } else if (eh(t, u"AND") && minimo <= 2) {
      ++i_;
      binaria(QStringLiteral("AND"), expr(3));
    } else if (comparacao(t) && minimo <= 4) {
      ++i_;
      // Quantified comparisons such as "= ANY (...)" are refused.
      if (eh(atual(), u"ANY") || eh(atual(), u"ALL") || eh(atual(), u"SOME")) erro(QStringLiteral("comparação com ANY/ALL"));
      // t refers into t_, which does not change, so its text is still valid after advancing.
      binaria(t.texto, expr(5));
    } else if (minimo <= 4 && (eh(t, u"IS"))) {
      ++i_;
      auto e = novo(Expr::Tipo::ENulo, t0);
      e->negado = aceitar(u"NOT");
      esperar(u"NULL");
      e->filhos.push_back(std::move(esquerda));
      e->t1 = i_;
      esquerda = medido(std::move(e));
    } else if (minimo <= 4 && (eh(t, u"LIKE") || eh(t, u"BETWEEN") || eh(t, u"IN") ||
                               (eh(t, u"NOT") && (eh(adiante(1), u"LIKE") || eh(adiante(1), u"BETWEEN") ||
                                                  eh(adiante(1), u"IN"))))) {
      // NOT is consumed only when it is followed by LIKE, BETWEEN or IN, as tested above.
      const bool negado = aceitar(u"NOT");
      if (aceitar(u"LIKE")) {
        auto e = novo(Expr::Tipo::Como, t0);
        e->negado = negado;
        e->filhos.push_back(std::move(esquerda));
        // Operands are read at level 5, so "a LIKE b AND c" stops before the AND.
        e->filhos.push_back(expr(5));
        if (aceitar(u"ESCAPE")) e->filhos.push_back(expr(5));
        e->t1 = i_;
        esquerda = medido(std::move(e));
      } else if (aceitar(u"BETWEEN")) {
        auto e = novo(Expr::Tipo::Entre, t0);
        e->negado = negado;
        e->filhos.push_back(std::move(esquerda));
        e->filhos.push_back(expr(5));
        // The AND of BETWEEN is consumed here, since the level-5 bounds never take AND themselves.
        esperar(u"AND");
        e->filhos.push_back(expr(5));
        e->t1 = i_;
        esquerda = medido(std::move(e));
      } else {
        esperar(u"IN");
        auto e = novo(Expr::Tipo::Em, t0);
        e->negado = negado;
        e->filhos.push_back(std::move(esquerda));
        esperar(u"(");
        // "IN (SELECT ...)" stores the subquery. Otherwise the listed values follow the left
        // operand in filhos.
        if (eh(atual(), u"SELECT") || eh(atual(), u"WITH")) {
          e->consulta = consulta();
        } else {
          do e->filhos.push_back(expressao());
          while (aceitar(u","));
        }
        esperar(u")");
        e->t1 = i_;
        esquerda = medido(std::move(e));
      }
    } else if (minimo <= 5 && (eh(t, u"+") || eh(t, u"-") || eh(t, u"||"))) {
      ++i_;
      binaria(t.texto, expr(6));
    } else if (minimo <= 6 && (eh(t, u"*") || eh(t, u"/"))) {
      ++i_;
      binaria(t.texto, expr(7));
    } else {
      break;
    }
  }
  // Widens the span to everything consumed, because prefixo() and primario() set t1 before the
  // loop ran.
  esquerda->t1 = std::max(esquerda->t1, i_);
  return esquerda;
}

ExprP Analisador::prefixo() {
  const int t0 = i_;
  if (aceitar(u"NOT")) {
    auto e = novo(Expr::Tipo::Unaria, t0);
    e->op = QStringLiteral("NOT");
    // NOT binds looser than comparisons: "NOT a = b" is NOT (a = b).
    e->filhos.push_back(expr(3));
    e->t1 = i_;
    return medido(std::move(e));
  }
  if (eh(atual(), u"-") || eh(atual(), u"+")) {
    const QString op = atual().texto;
    ++i_;
    auto e = novo(Expr::Tipo::Unaria, t0);
    e->op = op;
    // A unary sign binds tightest: "-a * b" is (-a) * b.
    e->filhos.push_back(expr(7));
    e->t1 = i_;
    return medido(std::move(e));
  }
  if (eh(atual(), u"PRIOR")) erro(QStringLiteral("consulta hierárquica"));
  return primario();
}

ExprP Analisador::primario() {
  const int t0 = i_;
  const Token& t = atual();
  switch (t.tipo) {
    case Token::Tipo::Numero:
    case Token::Tipo::Texto: {
      auto e = novo(Expr::Tipo::Literal, t0);
      e->token = t;
      ++i_;
      e->t1 = i_;
      return medido(std::move(e));
    }
    case Token::Tipo::Parametro: {
      auto e = novo(Expr::Tipo::Parametro, t0);
      e->token = t;
      ++i_;
      e->t1 = i_;
      return medido(std::move(e));
    }
    case Token::Tipo::Simbolo:
      // A "(" starts either a subquery or a list. A single parenthesised expression becomes a
      // Lista with one child.
      if (t.texto == u"(") {
        ++i_;
        if (eh(atual(), u"SELECT") || eh(atual(), u"WITH")) {
          auto e = novo(Expr::Tipo::Subconsulta, t0);
          e->consulta = consulta();
          esperar(u")");
          e->t1 = i_;
          return medido(std::move(e));
        }
        auto e = novo(Expr::Tipo::Lista, t0);
        do e->filhos.push_back(expressao());
        while (aceitar(u","));
        esperar(u")");
        e->t1 = i_;
        return medido(std::move(e));
      }
      if (t.texto == u"*") {
        auto e = novo(Expr::Tipo::Estrela, t0);
        ++i_;
        e->t1 = i_;
        return medido(std::move(e));
      }
      // erro() throws, so control never falls through into the name cases.
      erro(QStringLiteral("expressão"));
    case Token::Tipo::Nome:
    case Token::Tipo::NomeAspas:
      break;
    case Token::Tipo::MarcaExterna:
      erro(QStringLiteral("(+) fora de uma coluna"));
    case Token::Tipo::Fim:
      erro(QStringLiteral("expressão incompleta"));
  }

  // Keywords are recognised only as unquoted names, so a quoted "CASE" is an ordinary name.
  if (t.tipo == Token::Tipo::Nome) {
    if (t.eh(u"NULL")) {
      auto e = novo(Expr::Tipo::Literal, t0);
      e->token = t;
      ++i_;
      e->t1 = i_;
      return medido(std::move(e));
    }
    if (t.eh(u"CASE")) {
      ++i_;
      return caso(t0);
    }
    // EXISTS is a keyword only when "(" follows; otherwise it is read as a name.
    if (t.eh(u"EXISTS") && eh(adiante(1), u"(")) {
      i_ += 2;
      auto e = novo(Expr::Tipo::Existe, t0);
      e->consulta = consulta();
      esperar(u")");
      e->t1 = i_;
      return medido(std::move(e));
    }
    if (t.eh(u"CAST") && eh(adiante(1), u"(")) {
      i_ += 2;
      auto e = novo(Expr::Tipo::Conversao, t0);
      e->filhos.push_back(expressao());
      esperar(u"AS");
      const int tipo0 = i_;
      int profundidade = 0;
      // The target type is copied as source text up to the matching ")", counting nested
      // parentheses: "CAST(x AS NUMBER(10,2))" gives op "NUMBER(10,2)".
      while (!fim() && !(profundidade == 0 && eh(atual(), u")"))) {
        if (eh(atual(), u"(")) ++profundidade;
        if (eh(atual(), u")")) --profundidade;
        ++i_;
      }
      e->op = trecho(tipo0, i_).toUpper();
      esperar(u")");
      e->t1 = i_;
      return medido(std::move(e));
    }
    // A DATE literal is rewritten as TO_DATE(text, 'YYYY-MM-DD').
    if (t.eh(u"DATE") && adiante(1).tipo == Token::Tipo::Texto) {
      // DATE 'yyyy-mm-dd'
      auto e = novo(Expr::Tipo::Chamada, t0);
      e->op = QStringLiteral("TO_DATE");
      e->nome = {ParteNome{QStringLiteral("TO_DATE"), false}};
      ++i_;
      auto lit = novo(Expr::Tipo::Literal, i_);
      lit->token = atual();
      ++i_;
      lit->t1 = i_;
      // The format literal has no source token, so its span is empty: t0 and t1 are both i_.
      auto fmt = novo(Expr::Tipo::Literal, i_);
      fmt->token.tipo = Token::Tipo::Texto;
      fmt->token.texto = QStringLiteral("YYYY-MM-DD");
      fmt->t1 = i_;
      e->filhos.push_back(std::move(lit));
      e->filhos.push_back(std::move(fmt));
      e->t1 = i_;
      return medido(std::move(e));
    }
    if (t.eh(u"INTERVAL")) erro(QStringLiteral("INTERVAL"));
  }

  Nome nome = nomePontuado();
  // A qualified star such as "t.*".
  if (eh(atual(), u".") && eh(adiante(1), u"*")) {
    i_ += 2;
    auto e = novo(Expr::Tipo::Estrela, t0);
    e->nome = nome;
    e->t1 = i_;
    return medido(std::move(e));
  }
  if (eh(atual(), u"(")) return chamada(std::move(nome), t0);
  auto e = novo(Expr::Tipo::Nome, t0);
  e->nome = std::move(nome);
  // A (+) outer-join marker is accepted only straight after a column name.
  if (atual().tipo == Token::Tipo::MarcaExterna) {
    e->externo = true;
    ++i_;
  }
  e->t1 = i_;
  return medido(std::move(e));
}

ExprP Analisador::chamada(Nome nome, int t0) {
  auto e = novo(Expr::Tipo::Chamada, t0);
  e->nome = std::move(nome);
  e->op = nomeCompleto(e->nome);
  esperar(u"(");
  // "f()" has no arguments; COUNT(*) gets its star from primario() as an Estrela child.
  if (!aceitar(u")")) {
    if (aceitar(u"DISTINCT")) {
      e->distinto = true;
    } else {
      aceitar(u"ALL");
    }
    do e->filhos.push_back(expressao());
    while (aceitar(u","));
    esperar(u")");
  }
  // WITHIN GROUP and KEEP are refused.
  if (eh(atual(), u"WITHIN") || eh(atual(), u"KEEP")) erro(QStringLiteral("agregação ordenada"));
  if (aceitar(u"OVER")) e->janela = janela();
  e->t1 = i_;
  return medido(std::move(e));
}

std::unique_ptr<Janela> Analisador::janela() {
  auto j = std::make_unique<Janela>();
  esperar(u"(");
  if (aceitar(u"PARTITION")) {
    esperar(u"BY");
    do j->particao.push_back(expressao());
    while (aceitar(u","));
  }
  if (aceitar(u"ORDER")) {
    esperar(u"BY");
    j->ordem = ordenacao();
  }
  // The frame clause is not parsed; it is kept as text up to the ")" that closes OVER.
  if (eh(atual(), u"ROWS") || eh(atual(), u"RANGE")) {
    const int q0 = i_;
    int profundidade = 0;
    while (!fim() && !(profundidade == 0 && eh(atual(), u")"))) {
      if (eh(atual(), u"(")) ++profundidade;
      if (eh(atual(), u")")) --profundidade;
      ++i_;
    }
    j->quadro = trecho(q0, i_);
  }
  esperar(u")");
  return j;
}

ExprP Analisador::caso(int t0) {
  auto e = novo(Expr::Tipo::Caso, t0);
  // A simple CASE puts its operand first in filhos, then the WHEN/THEN pairs, then ELSE. "CASE x
  // WHEN 1 THEN 'a' ELSE 'b' END" gives filhos x, 1, 'a', 'b' with temOperando and temSenao set.
  if (!eh(atual(), u"WHEN")) {
    e->temOperando = true;
    e->filhos.push_back(expressao());
  }
  // At least one WHEN is required.
  if (!eh(atual(), u"WHEN")) erro(QStringLiteral("CASE sem WHEN"));
  while (aceitar(u"WHEN")) {
    e->filhos.push_back(expressao());
    esperar(u"THEN");
    e->filhos.push_back(expressao());
  }
  if (aceitar(u"ELSE")) {
    e->temSenao = true;
    e->filhos.push_back(expressao());
  }
  esperar(u"END");
  e->t1 = i_;
  return medido(std::move(e));
}

}  // namespace db::embutido
