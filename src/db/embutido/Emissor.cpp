// The structure of a query: WITH queries and inline views, FROM lists with their joins
// (old-style (+) outer joins among them), ROWNUM, the select list's names and types,
// grouping and ordering.
#include "Emissor.h"

#include "../Error.h"

#include <algorithm>
#include <atomic>

namespace db::embutido {

// Declared here so ehAgregacao below can ask whether a one-part call name is an aggregate
// function.
bool funcaoAgregada(const QString& nome);  // EmissorExpr.cpp

// ---------------------------------------------------------------- scopes

const ConsultaCom* Escopo::consultaCom(const QString& nome) const {
  // Walks from this scope up the pai chain, so the nearest WITH name wins and an inner query's
  // WITH shadows an outer one of the same name; the pointer stays valid only while that scope's
  // com hash is left unchanged.
  for (const Escopo* e = this; e; e = e->pai) {
    auto it = e->com.constFind(nome);
    if (it != e->com.constEnd()) return &it.value();
  }
  return nullptr;
}

// With an alias, only the source carrying that alias is searched, and a missing column there gives
// Desconhecido at once instead of looking further out. Without one, the first matching column of
// any source wins, innermost scope first.
Tipo Escopo::tipoColuna(const QString& apelido, const QString& coluna) const {
  for (const Escopo* e = this; e; e = e->pai) {
    for (const Fonte& f : e->fontes) {
      if (!apelido.isEmpty() && f.apelido.compare(apelido, Qt::CaseInsensitive) != 0) continue;
      for (const Coluna& c : f.colunas) {
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return c.tipo;
      }
      if (!apelido.isEmpty()) return Tipo::Desconhecido;
    }
  }
  return Tipo::Desconhecido;
}

// Unlike tipoColuna this looks only at this scope, not at pai; an unqualified column found in two
// sources resolves to the earlier one in FROM order.
const Fonte* Escopo::fonteDaColuna(const QString& coluna) const {
  for (const Fonte& f : fontes) {
    for (const Coluna& c : f.colunas) {
      if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return &f;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- the tree, read

namespace {

// Only a non-window, one-part call counts. Other calls are searched through, so NVL(SUM(X), 0)
// aggregates, but a COUNT inside a scalar subquery does not make the outer block aggregate.
bool ehAgregacao(const Expr& e) {
  if (e.tipo == Expr::Tipo::Chamada && !e.janela && e.nome.size() == 1 && funcaoAgregada(e.nome[0].chave())) return true;
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return false;
  return std::any_of(e.filhos.begin(), e.filhos.end(), [](const ExprP& f) { return f && ehAgregacao(*f); });
}

// Searches every level of children and skips null children.
bool contemSubconsulta(const Expr& e) {
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return true;
  return std::any_of(e.filhos.begin(), e.filhos.end(), [](const ExprP& f) { return f && contemSubconsulta(*f); });
}

// A derived table that computes columns with subqueries ("(SELECT COUNT(*) ...) PEDIDOS").
bool calculaComSubconsultas(const Consulta& c) {
  // Every block of a compound view is checked, so one block with a subquery column is enough.
  for (const BlocoSelect& b : c.blocos) {
    for (const ItemSelect& i : b.itens) {
      if (i.expr && contemSubconsulta(*i.expr)) return true;
    }
  }
  return false;
}

// A quoted "ROWNUM" is an ordinary column name, and so is a qualified one such as T.ROWNUM.
bool ehPseudo(const Expr& e, QStringView palavra) {
  return e.tipo == Expr::Tipo::Nome && e.nome.size() == 1 && !e.nome[0].aspas &&
         e.nome[0].texto.compare(palavra, Qt::CaseInsensitive) == 0;
}

// Unlike referencias, this does not stop at Subconsulta or Existe nodes.
bool contemRownum(const Expr& e) {
  if (ehPseudo(e, u"ROWNUM")) return true;
  return std::any_of(e.filhos.begin(), e.filhos.end(), [](const ExprP& f) { return f && contemRownum(*f); });
}

// The server refuses (+) inside an OR or an IN.
bool marcaEmOuOuIn(const Expr& e, bool dentro = false) {
  // A name reports true only when it carries the (+) mark and some ancestor was an OR or an IN;
  // `dentro` carries that fact down. Subqueries are not searched.
  if (e.tipo == Expr::Tipo::Nome) return dentro && e.externo;
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return false;
  const bool agora = dentro || (e.tipo == Expr::Tipo::Binaria && e.op == u"OR") || e.tipo == Expr::Tipo::Em;
  return std::any_of(e.filhos.begin(), e.filhos.end(), [&](const ExprP& f) { return f && marcaEmOuOuIn(*f, agora); });
}

// Unwraps single-element lists, so ((A AND B)) is seen as the AND itself; e must not be null.
const Expr* semParenteses(const Expr* e) {
  while (e->tipo == Expr::Tipo::Lista && e->filhos.size() == 1) e = e->filhos[0].get();
  return e;
}

// Flattens nested ANDs left to right: A AND (B AND C) gives [A, B, C], while an OR stays a single
// entry.
void conjuncoes(const Expr* e, std::vector<const Expr*>& saida) {
  e = semParenteses(e);
  if (e->tipo == Expr::Tipo::Binaria && e->op == u"AND") {
    conjuncoes(e->filhos[0].get(), saida);
    conjuncoes(e->filhos[1].get(), saida);
  } else {
    saida.push_back(e);
  }
}

// Column references of an expression, outside its subqueries.
void referencias(const Expr& e, std::vector<const Expr*>& saida) {
  // A name is kept before the subquery check, and the walk then stops at subqueries so their own
  // columns are not counted.
  if (e.tipo == Expr::Tipo::Nome) saida.push_back(&e);
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return;
  for (const ExprP& f : e.filhos) {
    if (f) referencias(*f, saida);
  }
}

// Sequences named more than once in a statement (NEXTVAL, or CURRVAL beside a NEXTVAL of
// the same sequence), by the name they are written with.
QSet<QString> repetidas(const Tokens& t) {
  // Keys on the token before the dot, so SCHEMA.SEQ.NEXTVAL counts as SEQ. Unquoted names are
  // upper-cased and quoted ones kept, so seq and SEQ match while "seq" does not.
  QHash<QString, int> vezes;
  QSet<QString> comProximo;
  // Starts at 2 because each match needs the name and the dot before it.
  for (qsizetype k = 2; k < t.size(); ++k) {
    if (!(t[k].eh(u"NEXTVAL") || t[k].eh(u"CURRVAL")) || !t[k - 1].simbolo(u".")) continue;
    const Token& s = t[k - 2];
    if (s.tipo != Token::Tipo::Nome && s.tipo != Token::Tipo::NomeAspas) continue;
    const QString nome = s.tipo == Token::Tipo::Nome ? s.texto.toUpper() : s.texto;
    ++vezes[nome];
    if (t[k].eh(u"NEXTVAL")) comProximo.insert(nome);
  }
  QSet<QString> r;
  for (auto it = vezes.constBegin(); it != vezes.constEnd(); ++it) {
    // SEQ.NEXTVAL with SEQ.CURRVAL is kept, and so is NEXTVAL twice; two CURRVALs alone are not.
    if (it.value() > 1 && comProximo.contains(it.key())) r.insert(it.key());
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------- emitter

Emissor::Emissor(const Catalogo& catalogo, const QString& sql, const Tokens& tokens)
    : cat_(catalogo), sql_(sql), tokens_(tokens), sequenciasRepetidas_(repetidas(tokens)) {
  // Only statements that repeat a sequence get an id. It comes from one process-wide atomic
  // counter starting at 1, so concurrent emitters never share one; all other statements leave
  // idInstrucao_ empty.
  if (!sequenciasRepetidas_.isEmpty()) {
    static std::atomic<quint64> proxima{1};
    idInstrucao_ = QString::number(proxima++);
  }
}

// Always quotes, so the name's case is kept; embedded quotes are doubled, so A"B becomes "A""B".
QString Emissor::aspas(const QString& nome) {
  QString s = nome;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// Always throws. The offending source text is quoted only when the expression's token range is
// non-empty and inside tokens_; otherwise the message has no location.
void Emissor::erro(const QString& oque, const Expr* e) const {
  QString onde;
  if (e && e->t1 > e->t0 && e->t1 <= tokens_.size()) {
    onde = QStringLiteral(" em \"%1\"").arg(sql_.mid(tokens_[e->t0].inicio, tokens_[e->t1 - 1].fim - tokens_[e->t0].inicio));
  }
  throw Error(QStringLiteral("Construção não entendida: %1%2").arg(oque, onde), sql_);
}

// Joins each token's raw source text with no spaces between tokens. Every token but a quoted name
// is upper-cased, string literals included, so nvl(a, 0) gives NVL(A,0).
QString Emissor::titulo(const Expr& e) const {
  QString s;
  for (int k = e.t0; k < e.t1 && k < tokens_.size(); ++k) {
    const Token& t = tokens_[k];
    const QString bruto = sql_.mid(t.inicio, t.fim - t.inicio);
    s += t.tipo == Token::Tipo::NomeAspas ? bruto : bruto.toUpper();
  }
  return s;
}

// Takes one or two name parts and throws on more. tocaPrincipal_ only ever turns on: an unknown
// table or any main-database table other than DUAL sets it. A known table comes out as
// "banco"."nome"; an unknown X.Y becomes the single identifier "X.Y".
QString Emissor::tabela(const Nome& nome, const InfoTabela** info) {
  QString esquema;
  QString objeto;
  if (nome.size() == 1) {
    objeto = nome[0].chave();
  } else if (nome.size() == 2) {
    esquema = nome[0].chave();
    objeto = nome[1].chave();
  } else {
    throw Error(QStringLiteral("Construção não entendida: nome de tabela \"%1\"").arg(nomeCompleto(nome)), sql_);
  }
  const InfoTabela* i = cat_.tabela(esquema, objeto);
  if (info) *info = i;
  tocaPrincipal_ = tocaPrincipal_ || !i || (i->banco == u"main" && i->nome != u"DUAL");
  if (i) return aspas(i->banco) + u'.' + aspas(i->nome);
  return aspas(esquema.isEmpty() ? objeto : esquema + u'.' + objeto);
}

// The query is emitted first, filling consultasCom_ as it goes, and only then gets its WITH
// prefix.
QString Emissor::instrucao(const Consulta& c, QVector<Coluna>* colunas) {
  return comConsultasCom(consulta(c, nullptr, colunas));
}

QString Emissor::instrucao(const Dml& d) { return comConsultasCom(dml(d)); }

// Every WITH query collected at any depth goes into one flat WITH list in front of the statement.
QString Emissor::comConsultasCom(const QString& sql) const {
  if (consultasCom_.isEmpty()) return sql;
  return QStringLiteral("WITH ") + consultasCom_.join(QStringLiteral(", ")) + u' ' + sql;
}

QString Emissor::novaConsultaCom(const QString& corpo, const QString& colunas) {
  // Names come from the list size, ORA$1, ORA$2 and so on, so they are unique within one emitter.
  const QString nome = aspas(QStringLiteral("ORA$%1").arg(consultasCom_.size() + 1));
  consultasCom_.append(nome + colunas + QStringLiteral(" AS (") + corpo + u')');
  return nome;
}

// Each WITH query is emitted with this scope as its parent and registered only after its body is
// emitted. A later WITH query can therefore name an earlier one, but none can name itself.
QString Emissor::consulta(const Consulta& c, const Escopo* pai, QVector<Coluna>* colunas) {
  Escopo escopo;
  escopo.pai = pai;
  for (const auto& [nome, sub] : c.com) {
    ConsultaCom com;
    const QString s = consulta(*sub, &escopo, &com.colunas);
    com.nomeSql = novaConsultaCom(s);
    escopo.com.insert(nome, com);
  }
  // A single block handles its own ORDER BY, since it may need to combine it with ROWNUM.
  if (c.blocos.size() == 1) return bloco(c.blocos[0], escopo, c.ordem.empty() ? nullptr : &c.ordem, colunas);

  QString sql;
  QVector<Coluna> primeiras;
  for (size_t k = 0; k < c.blocos.size(); ++k) {
    QVector<Coluna> cols;
    // Operator k-1 sits between blocks k-1 and k.
    if (k > 0) sql += u' ' + c.operadores[static_cast<qsizetype>(k - 1)] + u' ';
    sql += bloco(c.blocos[k], escopo, nullptr, &cols);
    if (k == 0) {
      primeiras = cols;
    } else {
      // Names come from the first block. An unknown type there is filled by position from a later
      // block: SELECT NULL ... UNION SELECT 1 gives the column the number type.
      for (qsizetype i = 0; i < primeiras.size() && i < cols.size(); ++i) {
        if (primeiras[i].tipo == Tipo::Desconhecido) primeiras[i].tipo = cols[i].tipo;
      }
    }
  }
  if (!c.ordem.empty()) {
    // The ORDER BY of a compound query names its result columns.
    Escopo resultado;
    // An unaliased source holding the result columns, so ORDER BY names and positions resolve
    // against them.
    resultado.fontes.push_back(Fonte{QString(), primeiras, true});
    sql += QStringLiteral(" ORDER BY ") + ordenacao(c.ordem, resultado);
  }
  if (colunas) *colunas = primeiras;
  return sql;
}

// Every term gets an explicit NULLS clause. The default is NULLS FIRST for DESC and NULLS LAST for
// ascending, which mirrors the server's NULL-as-largest rule.
QString Emissor::ordenacao(const std::vector<Ordenacao>& ordem, const Escopo& escopo) {
  QStringList termos;
  for (const Ordenacao& o : ordem) {
    QString t = expr(*o.expr, escopo).sql;
    if (o.descendente) t += QStringLiteral(" DESC");
    // The server sorts NULLs as the largest value.
    const bool nulosPrimeiro = o.nulos == Ordenacao::Nulos::Padrao ? o.descendente
                                                                   : o.nulos == Ordenacao::Nulos::Primeiro;
    t += nulosPrimeiro ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    termos.append(t);
  }
  return termos.join(QStringLiteral(", "));
}

QString Emissor::condicoes(const std::vector<const Expr*>& lista, const Escopo& escopo) {
  QStringList partes;
  // Each condition is parenthesized only as AND precedence needs; an empty list gives an empty
  // string.
  for (const Expr* c : lista) partes.append(conversao::entreParenteses(expr(*c, escopo), precedencia::kE));
  return partes.join(QStringLiteral(" AND "));
}

// Appends one Fonte per call, so the scope's sources line up with the FROM positions that bloco
// indexes. An inline view is resolved against escopoCom, not this block, so it cannot name the
// other tables of the same FROM.
QString Emissor::itemFrom(const ItemFrom& item, Escopo& escopo, const Escopo& escopoCom) {
  Fonte fonte;
  QString sql;
  if (item.subconsulta) {
    // An inline view becomes a WITH query of the statement: the engine's parser reads
    // a flat list however deep the views are nested.
    QString corpo = consulta(*item.subconsulta, &escopoCom, &fonte.colunas);
    // The engine would merge such a table into the query around it, writing each
    // subquery out again wherever the outer query names its column: a situation computed
    // from four counts would run them all over again per row. An OFFSET keeps the table
    // whole, so each subquery runs once per row, as on the server.
    if (calculaComSubconsultas(*item.subconsulta)) {
      // Engine-side text only; the columns reported for the view are unchanged.
      corpo = QStringLiteral("SELECT * FROM (") + corpo + QStringLiteral(") LIMIT -1 OFFSET 0");
    }
    sql = novaConsultaCom(corpo);
    // A view that reported no columns, such as a * over an unknown table, is marked unknown.
    fonte.conhecida = !fonte.colunas.isEmpty();
  } else {
    // Only a one-part name may refer to a WITH query.
    const ConsultaCom* com = item.tabela.size() == 1 ? escopoCom.consultaCom(item.tabela[0].chave()) : nullptr;
    if (com) {
      sql = com->nomeSql;
      fonte.colunas = com->colunas;
    } else {
      const InfoTabela* info = nullptr;
      sql = tabela(item.tabela, &info);
      fonte.conhecida = info != nullptr;
      if (info) fonte.colunas = info->colunas;
    }
  }
  if (!item.apelido.isEmpty()) {
    // An unquoted alias is upper-cased. An inline view without an alias gets no AS and cannot be
    // found by alias later.
    fonte.apelido = item.apelidoAspas ? item.apelido : item.apelido.toUpper();
  } else if (!item.subconsulta) {
    // On the server the table's own name qualifies its columns ("PEDIDO.SEQUENCIAL_PEDIDO").
    fonte.apelido = item.tabela.last().chave();
  }
  if (!fonte.apelido.isEmpty()) sql += QStringLiteral(" AS ") + aspas(fonte.apelido);
  escopo.fontes.push_back(std::move(fonte));
  return sql;
}

QString Emissor::bloco(const BlocoSelect& b, const Escopo& escopoCom, const std::vector<Ordenacao>* ordem,
                       QVector<Coluna>* colunas) {
  // A parenthesized compound block is wrapped whole, and its ORDER BY resolves against its result
  // columns.
  if (b.parenteses) {
    QVector<Coluna> cols;
    QString s = QStringLiteral("SELECT * FROM (") + consulta(*b.parenteses, &escopoCom, &cols) + u')';
    if (ordem) {
      Escopo resultado;
      resultado.fontes.push_back(Fonte{QString(), cols, true});
      s += QStringLiteral(" ORDER BY ") + ordenacao(*ordem, resultado);
    }
    if (colunas) *colunas = cols;
    return s;
  }

  // The block's own scope points at the enclosing one, so lookups that follow pai, such as
  // consultaCom and tipoColuna, reach outer sources.
  Escopo escopo;
  escopo.pai = &escopoCom;
  QStringList itensFrom;
  // FROM items are emitted before anything else so that escopo.fontes[k] exists for every
  // b.from[k] used below.
  for (const ItemFrom& item : b.from) itensFrom.append(itemFrom(item, escopo, escopoCom));

  // WHERE: conjuncts with ROWNUM become a row limit, conjuncts with (+) join conditions.
  std::vector<const Expr*> lista;
  if (b.onde) conjuncoes(b.onde.get(), lista);
  QString limite;
  std::vector<const Expr*> restantes;
  QHash<int, std::vector<const Expr*>> juncoes;  // optional source -> its ON conditions
  // Optional source -> the other sources its (+) conditions name, each of which must be placed
  // before it.
  QHash<int, QSet<int>> dependencias;
  // Case-insensitive match on alias; -1 when no source matches.
  auto indiceFonte = [&](const QString& apelido) -> int {
    for (size_t k = 0; k < escopo.fontes.size(); ++k) {
      if (escopo.fontes[k].apelido.compare(apelido, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
    }
    return -1;
  };
  // A qualified reference uses the part before the column (A.COL gives A, S.T.COL gives T). An
  // unqualified one uses the first source in this block that has the column, and -1 means not
  // found.
  auto fonteDe = [&](const Expr& ref) -> int {
    const Nome& n = ref.nome;
    if (n.size() >= 2) return indiceFonte(n[n.size() - 2].chave());
    const Fonte* f = escopo.fonteDaColuna(n[0].chave());
    return f ? indiceFonte(f->apelido) : -1;
  };
  for (const Expr* c : lista) {
    if (contemRownum(*c)) {
      // Only one ROWNUM conjunct is accepted per block.
      if (!limite.isEmpty()) erro(QStringLiteral("mais de uma condição com ROWNUM"), c);
      const Expr* e = semParenteses(c);
      if (e->tipo != Expr::Tipo::Binaria) erro(QStringLiteral("ROWNUM nesta condição"), c);
      QString op = e->op;
      const Expr* valor = e->filhos[1].get();
      // Mirrors the comparison so ROWNUM is on the left: 10 >= ROWNUM becomes ROWNUM <= 10.
      // Symmetric operators such as = stay as they are.
      if (!ehPseudo(*e->filhos[0], u"ROWNUM")) {
        if (!ehPseudo(*e->filhos[1], u"ROWNUM")) erro(QStringLiteral("ROWNUM nesta condição"), c);
        valor = e->filhos[0].get();
        op = op == u"<" ? QStringLiteral(">") : op == u">" ? QStringLiteral("<") : op == u"<=" ? QStringLiteral(">=")
                                                               : op == u">=" ? QStringLiteral("<=") : op;
      }
      if (contemRownum(*valor)) erro(QStringLiteral("ROWNUM nesta condição"), c);
      // Parenthesized at sum precedence so the " - 1" below binds to the whole value.
      const QString v = conversao::entreParenteses(expr(*valor, escopo), precedencia::kSoma);
      if (op == u"<=") {
        limite = v;
      } else if (op == u"<") {
        // ROWNUM < 11 gives LIMIT (11) - 1, ten rows.
        limite = u'(' + v + QStringLiteral(") - 1");
      } else if (op == u"=") {
        // ROWNUM = 1 keeps one row; ROWNUM = n for n > 1 never holds.
        limite = QStringLiteral("CASE WHEN ") + v + QStringLiteral(" = 1 THEN 1 ELSE 0 END");
      } else {
        // ROWNUM > n and ROWNUM >= n are refused; erro throws, so the continue is reached only
        // when a limit was set.
        erro(QStringLiteral("ROWNUM com o operador %1").arg(op), c);
      }
      continue;
    }
    // All marked references of a conjunct must fall in one source, and that source becomes the
    // optional side.
    if (marcaEmOuOuIn(*c)) erro(QStringLiteral("(+) dentro de OR ou IN"), c);
    std::vector<const Expr*> refs;
    referencias(*c, refs);
    int opcional = -1;
    for (const Expr* r : refs) {
      if (!r->externo) continue;
      const int f = fonteDe(*r);
      if (f < 0) erro(QStringLiteral("(+) numa coluna de tabela desconhecida"), r);
      if (opcional >= 0 && opcional != f) erro(QStringLiteral("(+) em mais de uma tabela na mesma condição"), c);
      opcional = f;
    }
    // A conjunct with no (+) stays in the WHERE clause.
    if (opcional < 0) {
      restantes.push_back(c);
      continue;
    }
    juncoes[opcional].push_back(c);
    // Every other source the condition names, marked or not, becomes a dependency: for A.ID =
    // B.ID(+), B's ON list gets the condition and B depends on A.
    for (const Expr* r : refs) {
      const int f = fonteDe(*r);
      if (f >= 0 && f != opcional) dependencias[opcional].insert(f);
    }
  }

  QString from;
  // Without (+), the FROM list is rebuilt as written, with commas, explicit JOINs and their ON or
  // USING clauses.
  if (juncoes.isEmpty()) {
    for (size_t k = 0; k < b.from.size(); ++k) {
      const ItemFrom& item = b.from[k];
      if (k == 0) {
        from = itensFrom[0];
      } else if (item.juncao.isEmpty()) {
        from += QStringLiteral(", ") + itensFrom[static_cast<qsizetype>(k)];
      } else {
        from += u' ' + item.juncao + u' ' + itensFrom[static_cast<qsizetype>(k)];
        if (item.condicao) from += QStringLiteral(" ON ") + expr(*item.condicao, escopo).sql;
        if (!item.usando.isEmpty()) {
          QStringList u;
          for (const QString& c : item.usando) u.append(aspas(c));
          from += QStringLiteral(" USING (") + u.join(QStringLiteral(", ")) + u')';
        }
      }
    }
  } else {
    // Old-style outer joins: the tables that are always present first, in their order,
    // then each optional table as a LEFT JOIN after every table its conditions name.
    for (const ItemFrom& item : b.from) {
      // (+) joins cannot be mixed with written JOINs in the same block.
      if (!item.juncao.isEmpty()) erro(QStringLiteral("(+) junto com JOIN"), b.onde.get());
    }
    std::vector<int> ordemFontes;
    QSet<int> colocadas;
    // Sources never marked with (+) go first in FROM order; each later pass adds, in FROM order,
    // every optional source whose dependencies are all placed. A pass that adds nothing means a
    // cycle, such as A.X(+) = B.X together with B.Y(+) = A.Y.
    for (size_t k = 0; k < b.from.size(); ++k) {
      if (!juncoes.contains(static_cast<int>(k))) {
        ordemFontes.push_back(static_cast<int>(k));
        colocadas.insert(static_cast<int>(k));
      }
    }
    while (colocadas.size() < static_cast<qsizetype>(b.from.size())) {
      bool avancou = false;
      for (size_t k = 0; k < b.from.size(); ++k) {
        const int f = static_cast<int>(k);
        if (colocadas.contains(f)) continue;
        bool pronta = true;
        for (int d : dependencias.value(f)) pronta = pronta && colocadas.contains(d);
        if (!pronta) continue;
        ordemFontes.push_back(f);
        colocadas.insert(f);
        avancou = true;
      }
      if (!avancou) erro(QStringLiteral("junções externas (+) em ciclo"), b.onde.get());
    }
    // The chain needs a plain table on the left. When every source is optional the first loop
    // places none, and this refuses it.
    if (ordemFontes.empty() || juncoes.contains(ordemFontes.front())) {
      erro(QStringLiteral("todas as tabelas com (+)"), b.onde.get());
    }
    // Raised only while the ON conditions, which hold the (+) marks, are emitted, and lowered
    // right after.
    permitirExterno_ = true;
    for (int f : ordemFontes) {
      if (!juncoes.contains(f)) {
        // Plain sources stay comma-separated; their conditions remain in the WHERE clause.
        from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + itensFrom[f];
        continue;
      }
      from += QStringLiteral(" LEFT JOIN ") + itensFrom[f] + QStringLiteral(" ON ") + condicoes(juncoes.value(f), escopo);
    }
    permitirExterno_ = false;
  }

  // Used only to decide whether ROWNUM must pick rows before grouping.
  const bool agrega = b.distinto || !b.agrupamento.empty() ||
                      std::any_of(b.itens.begin(), b.itens.end(), [](const ItemSelect& i) { return ehAgregacao(*i.expr); });

  // Select list: every column gets the name the server gives it.
  QStringList itens;
  QVector<Coluna> cols;
  bool colunasConhecidas = true;
  for (const ItemSelect& item : b.itens) {
    const Expr& e = *item.expr;
    // A bare * takes every source's columns and A.* takes only A's. Any unknown source among them
    // clears colunasConhecidas, which empties the whole column list at the end.
    if (e.tipo == Expr::Tipo::Estrela) {
      if (e.nome.isEmpty()) {
        itens.append(QStringLiteral("*"));
        for (const Fonte& f : escopo.fontes) {
          cols += f.colunas;
          colunasConhecidas = colunasConhecidas && f.conhecida;
        }
      } else {
        const QString apelido = e.nome.last().chave();
        itens.append(aspas(apelido) + QStringLiteral(".*"));
        const int f = indiceFonte(apelido);
        // erro throws, so f is a valid index below.
        if (f < 0) erro(QStringLiteral("tabela \"%1\" não está no FROM").arg(apelido), &e);
        cols += escopo.fontes[f].colunas;
        colunasConhecidas = colunasConhecidas && escopo.fontes[f].conhecida;
      }
      continue;
    }
    const Saida s = expr(e, escopo);
    QString nome;
    // An explicit alias wins, upper-cased unless quoted. A plain column takes its last name part,
    // a sequence reference its full text, so seq.nextval gives SEQ.NEXTVAL, and any other
    // expression its titulo.
    if (item.temApelido) {
      nome = item.apelidoAspas ? item.apelido : item.apelido.toUpper();
    } else if (e.tipo == Expr::Tipo::Nome) {
      const ParteNome& ultima = e.nome.last();
      nome = (ultima.chave() == u"NEXTVAL" || ultima.chave() == u"CURRVAL") ? titulo(e) : ultima.chave();
    } else {
      nome = titulo(e);
    }
    itens.append(s.sql + QStringLiteral(" AS ") + aspas(nome));
    cols.append(Coluna{nome, s.tipo});
  }

  QString sql = QStringLiteral("SELECT ") + (b.distinto ? QStringLiteral("DISTINCT ") : QString()) +
                itens.join(QStringLiteral(", "));
  if (!from.isEmpty()) sql += QStringLiteral(" FROM ") + from;
  QString onde = condicoes(restantes, escopo);
  // Example: COUNT(*) FROM T WHERE X = 1 AND ROWNUM <= 5 becomes WHERE "T".rowid IN (SELECT
  // "T".rowid FROM ... WHERE (X = 1) LIMIT 5), counting at most five rows. The other conditions
  // move into that subquery.
  if (!limite.isEmpty() && agrega) {
    // ROWNUM counts rows before they are grouped: pick the rows first.
    if (b.from.size() != 1 || b.from[0].subconsulta) erro(QStringLiteral("ROWNUM com agregação sobre junção"), b.onde.get());
    const QString apelido = aspas(escopo.fontes[0].apelido);
    QString sub = QStringLiteral("SELECT ") + apelido + QStringLiteral(".rowid FROM ") + itensFrom[0];
    if (!onde.isEmpty()) sub += QStringLiteral(" WHERE ") + onde;
    sub += QStringLiteral(" LIMIT ") + limite;
    onde = apelido + QStringLiteral(".rowid IN (") + sub + u')';
    limite.clear();
  }
  if (!onde.isEmpty()) sql += QStringLiteral(" WHERE ") + onde;
  if (!b.agrupamento.empty()) sql += QStringLiteral(" GROUP BY ") + argumentos(b.agrupamento, escopo);
  if (b.tendo) sql += QStringLiteral(" HAVING ") + expr(*b.tendo, escopo).sql;

  // Here the ORDER BY may name only a result column or a position number; two result columns with
  // the same name resolve to the later one.
  if (ordem && !limite.isEmpty()) {
    // ROWNUM is given before the rows are sorted: limit first, then sort what is left by
    // the names of the result columns.
    QStringList termos;
    for (const Ordenacao& o : *ordem) {
      const Expr* e = semParenteses(o.expr.get());
      QString termo;
      // A number keeps its meaning as a column position.
      if (e->tipo == Expr::Tipo::Literal && e->token.tipo == Token::Tipo::Numero) {
        termo = e->token.texto;
      } else if (e->tipo == Expr::Tipo::Nome) {
        const QString nome = e->nome.last().chave();
        for (const Coluna& c : cols) {
          if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) termo = aspas(c.nome);
        }
      }
      if (termo.isEmpty()) erro(QStringLiteral("ORDER BY por expressão fora da lista com ROWNUM"), o.expr.get());
      const bool nulosPrimeiro = o.nulos == Ordenacao::Nulos::Padrao ? o.descendente
                                                                     : o.nulos == Ordenacao::Nulos::Primeiro;
      termos.append(termo + (o.descendente ? QStringLiteral(" DESC") : QString()) +
                    (nulosPrimeiro ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST")));
    }
    // A materialized subquery keeps the engine from sorting before it limits. It stays
    // where it is: a subquery with ROWNUM may name the columns of the query around it.
    sql = QStringLiteral("SELECT * FROM (WITH \"ROWNUM$\" AS MATERIALIZED (") + sql + QStringLiteral(" LIMIT ") + limite +
          QStringLiteral(") SELECT * FROM \"ROWNUM$\") ORDER BY ") + termos.join(QStringLiteral(", "));
  } else {
    // Without ROWNUM, or with it and no ordering, ORDER BY then LIMIT already means sort first,
    // then cut.
    if (ordem) sql += QStringLiteral(" ORDER BY ") + ordenacao(*ordem, escopo);
    if (!limite.isEmpty()) sql += QStringLiteral(" LIMIT ") + limite;
  }
  // An unknown source gives an empty list, which a caller such as itemFrom reads as columns not
  // known.
  if (colunas) *colunas = colunasConhecidas ? cols : QVector<Coluna>{};
  return sql;
}

}  // namespace db::embutido
