#include "Emissor.h"

#include "../Error.h"

#include <algorithm>

namespace db::embutido {

// ---------------------------------------------------------------- scopes

const QVector<Coluna>* Escopo::consultaCom(const QString& nome) const {
  for (const Escopo* e = this; e; e = e->pai) {
    auto it = e->com.constFind(nome);
    if (it != e->com.constEnd()) return &it.value();
  }
  return nullptr;
}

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

const Fonte* Escopo::fonteDaColuna(const QString& coluna) const {
  for (const Fonte& f : fontes) {
    for (const Coluna& c : f.colunas) {
      if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return &f;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- built-in functions

namespace {

enum class Retorno { Numero, Texto, Data, PrimeiroArgumento, Resultados };

struct Funcao {
  const char* sql;  // name on the engine
  Retorno retorno;
  int minimo;
  int maximo;  // -1 any
  bool agregada = false;
  bool analitica = false;  // needs OVER
};

const QHash<QString, Funcao>& funcoes() {
  static const QHash<QString, Funcao> f = {
      // text
      {QStringLiteral("SUBSTR"), {"ora_substr", Retorno::Texto, 2, 3}},
      {QStringLiteral("SUBSTRB"), {"ora_substr", Retorno::Texto, 2, 3}},
      {QStringLiteral("INSTR"), {"ora_instr", Retorno::Numero, 2, 4}},
      {QStringLiteral("LENGTH"), {"ora_length", Retorno::Numero, 1, 1}},
      {QStringLiteral("LENGTHB"), {"ora_length", Retorno::Numero, 1, 1}},
      {QStringLiteral("UPPER"), {"ora_upper", Retorno::Texto, 1, 1}},
      {QStringLiteral("LOWER"), {"ora_lower", Retorno::Texto, 1, 1}},
      {QStringLiteral("INITCAP"), {"ora_initcap", Retorno::Texto, 1, 1}},
      {QStringLiteral("TRIM"), {"ora_trim", Retorno::Texto, 1, 1}},
      {QStringLiteral("LTRIM"), {"ora_ltrim", Retorno::Texto, 1, 2}},
      {QStringLiteral("RTRIM"), {"ora_rtrim", Retorno::Texto, 1, 2}},
      {QStringLiteral("REPLACE"), {"ora_replace", Retorno::Texto, 2, 3}},
      {QStringLiteral("TRANSLATE"), {"ora_translate", Retorno::Texto, 3, 3}},
      {QStringLiteral("LPAD"), {"ora_lpad", Retorno::Texto, 2, 3}},
      {QStringLiteral("RPAD"), {"ora_rpad", Retorno::Texto, 2, 3}},
      {QStringLiteral("CHR"), {"ora_chr", Retorno::Texto, 1, 1}},
      {QStringLiteral("ASCII"), {"ora_ascii", Retorno::Numero, 1, 1}},
      {QStringLiteral("CONCAT"), {"ora_concat", Retorno::Texto, 2, 2}},
      {QStringLiteral("REGEXP_REPLACE"), {"ora_regexp_replace", Retorno::Texto, 2, 3}},
      {QStringLiteral("REGEXP_SUBSTR"), {"ora_regexp_substr", Retorno::Texto, 2, 2}},
      {QStringLiteral("REGEXP_LIKE"), {"ora_regexp_like", Retorno::Numero, 2, 2}},
      // numbers
      {QStringLiteral("ABS"), {"abs", Retorno::Numero, 1, 1}},
      {QStringLiteral("CEIL"), {"ora_ceil", Retorno::Numero, 1, 1}},
      {QStringLiteral("FLOOR"), {"ora_floor", Retorno::Numero, 1, 1}},
      {QStringLiteral("SIGN"), {"sign", Retorno::Numero, 1, 1}},
      {QStringLiteral("POWER"), {"power", Retorno::Numero, 2, 2}},
      {QStringLiteral("SQRT"), {"sqrt", Retorno::Numero, 1, 1}},
      {QStringLiteral("EXP"), {"exp", Retorno::Numero, 1, 1}},
      {QStringLiteral("LN"), {"ln", Retorno::Numero, 1, 1}},
      {QStringLiteral("MOD"), {"ora_mod", Retorno::Numero, 2, 2}},
      {QStringLiteral("ROUND"), {"ora_round", Retorno::PrimeiroArgumento, 1, 2}},
      {QStringLiteral("TRUNC"), {"ora_trunc", Retorno::PrimeiroArgumento, 1, 2}},
      // conversions and dates
      {QStringLiteral("TO_CHAR"), {"ora_to_char", Retorno::Texto, 1, 3}},
      {QStringLiteral("TO_DATE"), {"ora_to_date", Retorno::Data, 1, 3}},
      {QStringLiteral("TO_NUMBER"), {"ora_to_number", Retorno::Numero, 1, 3}},
      {QStringLiteral("ADD_MONTHS"), {"ora_add_months", Retorno::Data, 2, 2}},
      {QStringLiteral("LAST_DAY"), {"ora_last_day", Retorno::Data, 1, 1}},
      {QStringLiteral("MONTHS_BETWEEN"), {"ora_months_between", Retorno::Numero, 2, 2}},
      {QStringLiteral("SYS_CONTEXT"), {"ora_sys_context", Retorno::Texto, 2, 2}},
      {QStringLiteral("USERENV"), {"ora_userenv", Retorno::Texto, 1, 1}},
      // null handling
      {QStringLiteral("NVL"), {"coalesce", Retorno::Resultados, 2, 2}},
      {QStringLiteral("COALESCE"), {"coalesce", Retorno::Resultados, 2, -1}},
      {QStringLiteral("NULLIF"), {"nullif", Retorno::PrimeiroArgumento, 2, 2}},
      {QStringLiteral("GREATEST"), {"ora_greatest", Retorno::PrimeiroArgumento, 1, -1}},
      {QStringLiteral("LEAST"), {"ora_least", Retorno::PrimeiroArgumento, 1, -1}},
      // aggregates
      {QStringLiteral("COUNT"), {"count", Retorno::Numero, 1, 1, true}},
      {QStringLiteral("SUM"), {"sum", Retorno::Numero, 1, 1, true}},
      {QStringLiteral("AVG"), {"avg", Retorno::Numero, 1, 1, true}},
      {QStringLiteral("MIN"), {"min", Retorno::PrimeiroArgumento, 1, 1, true}},
      {QStringLiteral("MAX"), {"max", Retorno::PrimeiroArgumento, 1, 1, true}},
      {QStringLiteral("WM_CONCAT"), {"ora_wm_concat", Retorno::Texto, 1, 1, true}},
      // analytic
      {QStringLiteral("ROW_NUMBER"), {"row_number", Retorno::Numero, 0, 0, false, true}},
      {QStringLiteral("RANK"), {"rank", Retorno::Numero, 0, 0, false, true}},
      {QStringLiteral("DENSE_RANK"), {"dense_rank", Retorno::Numero, 0, 0, false, true}},
      {QStringLiteral("NTILE"), {"ntile", Retorno::Numero, 1, 1, false, true}},
      {QStringLiteral("LAG"), {"lag", Retorno::PrimeiroArgumento, 1, 3, false, true}},
      {QStringLiteral("LEAD"), {"lead", Retorno::PrimeiroArgumento, 1, 3, false, true}},
      {QStringLiteral("FIRST_VALUE"), {"first_value", Retorno::PrimeiroArgumento, 1, 1, false, true}},
      {QStringLiteral("LAST_VALUE"), {"last_value", Retorno::PrimeiroArgumento, 1, 1, false, true}},
  };
  return f;
}

bool ehAgregacao(const Expr& e) {
  if (e.tipo == Expr::Tipo::Chamada && !e.janela && e.nome.size() == 1) {
    auto it = funcoes().constFind(e.nome[0].chave());
    if (it != funcoes().constEnd() && it->agregada) return true;
  }
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return false;
  for (const ExprP& f : e.filhos) {
    if (f && ehAgregacao(*f)) return true;
  }
  return false;
}

bool contemSubconsulta(const Expr& e) {
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return true;
  for (const ExprP& f : e.filhos) {
    if (f && contemSubconsulta(*f)) return true;
  }
  return false;
}

// A derived table that computes columns with subqueries ("(SELECT COUNT(*) ...) PEDIDOS").
bool calculaComSubconsultas(const Consulta& c) {
  for (const BlocoSelect& b : c.blocos) {
    for (const ItemSelect& i : b.itens) {
      if (i.expr && contemSubconsulta(*i.expr)) return true;
    }
  }
  return false;
}

bool ehPseudo(const Expr& e, QStringView palavra) {
  return e.tipo == Expr::Tipo::Nome && e.nome.size() == 1 && !e.nome[0].aspas &&
         e.nome[0].texto.compare(palavra, Qt::CaseInsensitive) == 0;
}

bool contemRownum(const Expr& e) {
  if (ehPseudo(e, u"ROWNUM")) return true;
  for (const ExprP& f : e.filhos) {
    if (f && contemRownum(*f)) return true;
  }
  return false;
}

// The server refuses (+) inside an OR or an IN.
bool marcaEmOuOuIn(const Expr& e, bool dentro = false) {
  if (e.tipo == Expr::Tipo::Nome) return dentro && e.externo;
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return false;
  const bool agora = dentro || (e.tipo == Expr::Tipo::Binaria && e.op == u"OR") || e.tipo == Expr::Tipo::Em;
  for (const ExprP& f : e.filhos) {
    if (f && marcaEmOuOuIn(*f, agora)) return true;
  }
  return false;
}

const Expr* semParenteses(const Expr* e) {
  while (e->tipo == Expr::Tipo::Lista && e->filhos.size() == 1) e = e->filhos[0].get();
  return e;
}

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
  if (e.tipo == Expr::Tipo::Nome) saida.push_back(&e);
  if (e.tipo == Expr::Tipo::Subconsulta || e.tipo == Expr::Tipo::Existe) return;
  for (const ExprP& f : e.filhos) {
    if (f) referencias(*f, saida);
  }
}

}  // namespace

// ---------------------------------------------------------------- emitter

Emissor::Emissor(const Catalogo& catalogo, const QString& sql, const Tokens& tokens)
    : cat_(catalogo), sql_(sql), tokens_(tokens) {}

QString Emissor::aspas(const QString& nome) {
  QString s = nome;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

void Emissor::erro(const QString& oque, const Expr* e) const {
  QString onde;
  if (e && e->t1 > e->t0 && e->t1 <= tokens_.size()) {
    onde = QStringLiteral(" em \"%1\"").arg(sql_.mid(tokens_[e->t0].inicio, tokens_[e->t1 - 1].fim - tokens_[e->t0].inicio));
  }
  throw Error(QStringLiteral("Construção não entendida: %1%2").arg(oque, onde), sql_);
}

QString Emissor::titulo(const Expr& e) const {
  QString s;
  for (int k = e.t0; k < e.t1 && k < tokens_.size(); ++k) {
    const Token& t = tokens_[k];
    const QString bruto = sql_.mid(t.inicio, t.fim - t.inicio);
    s += t.tipo == Token::Tipo::NomeAspas ? bruto : bruto.toUpper();
  }
  return s;
}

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
  if (i) return aspas(i->banco) + u'.' + aspas(i->nome);
  return aspas(esquema.isEmpty() ? objeto : esquema + u'.' + objeto);
}

QString Emissor::consulta(const Consulta& c, const Escopo* pai, QVector<Coluna>* colunas) {
  Escopo escopo;
  escopo.pai = pai;
  QStringList com;
  for (const auto& [nome, sub] : c.com) {
    QVector<Coluna> cols;
    const QString s = consulta(*sub, &escopo, &cols);
    com.append(aspas(nome) + QStringLiteral(" AS (") + s + u')');
    escopo.com.insert(nome, cols);
  }
  QString sql = com.isEmpty() ? QString() : QStringLiteral("WITH ") + com.join(QStringLiteral(", ")) + u' ';

  if (c.blocos.size() == 1) {
    return sql + bloco(c.blocos[0], escopo, c.ordem.empty() ? nullptr : &c.ordem, colunas);
  }
  QVector<Coluna> primeiras;
  for (size_t k = 0; k < c.blocos.size(); ++k) {
    QVector<Coluna> cols;
    if (k > 0) sql += u' ' + c.operadores[static_cast<qsizetype>(k - 1)] + u' ';
    sql += bloco(c.blocos[k], escopo, nullptr, &cols);
    if (k == 0) {
      primeiras = cols;
    } else {
      for (qsizetype i = 0; i < primeiras.size() && i < cols.size(); ++i) {
        if (primeiras[i].tipo == Tipo::Desconhecido) primeiras[i].tipo = cols[i].tipo;
      }
    }
  }
  if (!c.ordem.empty()) {
    // The ORDER BY of a compound query names its result columns.
    Escopo resultado;
    resultado.fontes.push_back(Fonte{QString(), primeiras, true});
    sql += QStringLiteral(" ORDER BY ") + ordenacao(c.ordem, resultado);
  }
  if (colunas) *colunas = primeiras;
  return sql;
}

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

QString Emissor::itemFrom(const ItemFrom& item, Escopo& escopo, const Escopo& escopoCom) {
  Fonte fonte;
  QString sql;
  if (item.subconsulta) {
    sql = u'(' + consulta(*item.subconsulta, &escopoCom, &fonte.colunas) + u')';
    // The engine would merge such a table into the query around it, writing each
    // subquery out again wherever the outer query names its column: a situation computed
    // from four counts would run them all over again per row. An OFFSET keeps the table
    // whole, so each subquery runs once per row, as on the server.
    if (calculaComSubconsultas(*item.subconsulta)) sql = QStringLiteral("(SELECT * FROM ") + sql + QStringLiteral(" LIMIT -1 OFFSET 0)");
    fonte.conhecida = !fonte.colunas.isEmpty();
  } else {
    const QVector<Coluna>* com = item.tabela.size() == 1 ? escopoCom.consultaCom(item.tabela[0].chave()) : nullptr;
    if (com) {
      sql = aspas(item.tabela[0].chave());
      fonte.colunas = *com;
    } else {
      const InfoTabela* info = nullptr;
      sql = tabela(item.tabela, &info);
      fonte.conhecida = info != nullptr;
      if (info) fonte.colunas = info->colunas;
    }
  }
  if (!item.apelido.isEmpty()) {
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

  Escopo escopo;
  escopo.pai = &escopoCom;
  QStringList itensFrom;
  for (const ItemFrom& item : b.from) itensFrom.append(itemFrom(item, escopo, escopoCom));

  // WHERE: conjuncts with ROWNUM become a row limit, conjuncts with (+) join conditions.
  std::vector<const Expr*> condicoes;
  if (b.onde) conjuncoes(b.onde.get(), condicoes);
  QString limite;
  std::vector<const Expr*> restantes;
  QHash<int, std::vector<const Expr*>> juncoes;  // optional source -> its ON conditions
  QHash<int, QSet<int>> dependencias;
  auto indiceFonte = [&](const QString& apelido) -> int {
    for (size_t k = 0; k < escopo.fontes.size(); ++k) {
      if (escopo.fontes[k].apelido.compare(apelido, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
    }
    return -1;
  };
  auto fonteDe = [&](const Expr& ref) -> int {
    const Nome& n = ref.nome;
    if (n.size() >= 2) return indiceFonte(n[n.size() - 2].chave());
    const Fonte* f = escopo.fonteDaColuna(n[0].chave());
    return f ? indiceFonte(f->apelido) : -1;
  };
  for (const Expr* c : condicoes) {
    if (contemRownum(*c)) {
      if (!limite.isEmpty()) erro(QStringLiteral("mais de uma condição com ROWNUM"), c);
      const Expr* e = semParenteses(c);
      if (e->tipo != Expr::Tipo::Binaria) erro(QStringLiteral("ROWNUM nesta condição"), c);
      QString op = e->op;
      const Expr* valor = e->filhos[1].get();
      if (!ehPseudo(*e->filhos[0], u"ROWNUM")) {
        if (!ehPseudo(*e->filhos[1], u"ROWNUM")) erro(QStringLiteral("ROWNUM nesta condição"), c);
        valor = e->filhos[0].get();
        op = op == u"<" ? QStringLiteral(">") : op == u">" ? QStringLiteral("<") : op == u"<=" ? QStringLiteral(">=")
                                                               : op == u">=" ? QStringLiteral("<=") : op;
      }
      if (contemRownum(*valor)) erro(QStringLiteral("ROWNUM nesta condição"), c);
      const QString v = expr(*valor, escopo).sql;
      if (op == u"<=") {
        limite = v;
      } else if (op == u"<") {
        limite = u'(' + v + QStringLiteral(") - 1");
      } else if (op == u"=") {
        // ROWNUM = 1 keeps one row; ROWNUM = n for n > 1 never holds.
        limite = QStringLiteral("CASE WHEN (") + v + QStringLiteral(") = 1 THEN 1 ELSE 0 END");
      } else {
        erro(QStringLiteral("ROWNUM com o operador %1").arg(op), c);
      }
      continue;
    }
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
    if (opcional < 0) {
      restantes.push_back(c);
      continue;
    }
    juncoes[opcional].push_back(c);
    for (const Expr* r : refs) {
      const int f = fonteDe(*r);
      if (f >= 0 && f != opcional) dependencias[opcional].insert(f);
    }
  }

  QString from;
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
      if (!item.juncao.isEmpty()) erro(QStringLiteral("(+) junto com JOIN"), b.onde.get());
    }
    std::vector<int> ordemFontes;
    QSet<int> colocadas;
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
    if (ordemFontes.empty() || juncoes.contains(ordemFontes.front())) {
      erro(QStringLiteral("todas as tabelas com (+)"), b.onde.get());
    }
    permitirExterno_ = true;
    for (int f : ordemFontes) {
      if (!juncoes.contains(f)) {
        from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + itensFrom[f];
        continue;
      }
      QStringList on;
      for (const Expr* c : juncoes.value(f)) on.append(expr(*c, escopo).sql);
      from += QStringLiteral(" LEFT JOIN ") + itensFrom[f] + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
    }
    permitirExterno_ = false;
  }

  const bool agrega = b.distinto || !b.agrupamento.empty() ||
                      std::any_of(b.itens.begin(), b.itens.end(), [](const ItemSelect& i) { return ehAgregacao(*i.expr); });

  // Select list: every column gets the name the server gives it.
  QStringList itens;
  QVector<Coluna> cols;
  bool colunasConhecidas = true;
  for (const ItemSelect& item : b.itens) {
    const Expr& e = *item.expr;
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
        if (f < 0) erro(QStringLiteral("tabela \"%1\" não está no FROM").arg(apelido), &e);
        cols += escopo.fontes[f].colunas;
        colunasConhecidas = colunasConhecidas && escopo.fontes[f].conhecida;
      }
      continue;
    }
    const Saida s = expr(e, escopo);
    QString nome;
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
  QStringList onde;
  for (const Expr* c : restantes) onde.append(expr(*c, escopo).sql);
  if (!limite.isEmpty() && agrega) {
    // ROWNUM counts rows before they are grouped: pick the rows first.
    if (b.from.size() != 1 || b.from[0].subconsulta) erro(QStringLiteral("ROWNUM com agregação sobre junção"), b.onde.get());
    const QString apelido = aspas(escopo.fontes[0].apelido);
    QString sub = QStringLiteral("SELECT ") + apelido + QStringLiteral(".rowid FROM ") + itensFrom[0];
    if (!onde.isEmpty()) sub += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    sub += QStringLiteral(" LIMIT ") + limite;
    onde = QStringList{apelido + QStringLiteral(".rowid IN (") + sub + u')'};
    limite.clear();
  }
  if (!onde.isEmpty()) sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
  if (!b.agrupamento.empty()) {
    QStringList g;
    for (const ExprP& e : b.agrupamento) g.append(expr(*e, escopo).sql);
    sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
  }
  if (b.tendo) sql += QStringLiteral(" HAVING ") + expr(*b.tendo, escopo).sql;

  if (ordem && !limite.isEmpty()) {
    // ROWNUM is given before the rows are sorted: limit first, then sort what is left by
    // the names of the result columns.
    QStringList termos;
    for (const Ordenacao& o : *ordem) {
      const Expr* e = semParenteses(o.expr.get());
      QString termo;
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
    // A materialized subquery keeps the engine from sorting before it limits.
    sql = QStringLiteral("SELECT * FROM (WITH \"ROWNUM$\" AS MATERIALIZED (") + sql + QStringLiteral(" LIMIT ") + limite +
          QStringLiteral(") SELECT * FROM \"ROWNUM$\") ORDER BY ") + termos.join(QStringLiteral(", "));
  } else {
    if (ordem) sql += QStringLiteral(" ORDER BY ") + ordenacao(*ordem, escopo);
    if (!limite.isEmpty()) sql += QStringLiteral(" LIMIT ") + limite;
  }
  if (colunas) *colunas = colunasConhecidas ? cols : QVector<Coluna>{};
  return sql;
}

// ---------------------------------------------------------------- expressions

QString Emissor::argumentos(const std::vector<ExprP>& args, const Escopo& escopo, std::vector<Tipo>* tipos) {
  QStringList s;
  for (const ExprP& a : args) {
    const Saida r = expr(*a, escopo);
    s.append(r.sql);
    if (tipos) tipos->push_back(r.tipo);
  }
  return s.join(QStringLiteral(", "));
}

QString Emissor::janela(const Janela& j, const Escopo& escopo) {
  QStringList partes;
  if (!j.particao.empty()) partes.append(QStringLiteral("PARTITION BY ") + argumentos(j.particao, escopo));
  if (!j.ordem.empty()) partes.append(QStringLiteral("ORDER BY ") + ordenacao(j.ordem, escopo));
  if (!j.quadro.isEmpty()) partes.append(j.quadro);
  return QStringLiteral(" OVER (") + partes.join(u' ') + u')';
}

Saida Emissor::expr(const Expr& e, const Escopo& escopo) {
  switch (e.tipo) {
    case Expr::Tipo::Literal:
      if (e.token.tipo == Token::Tipo::Numero) return {e.token.texto, Tipo::Numero};
      if (e.token.tipo == Token::Tipo::Texto) {
        // On the server an empty text is NULL.
        if (e.token.texto.isEmpty()) return {QStringLiteral("NULL"), Tipo::Texto};
        QString t = e.token.texto;
        t.replace(u'\'', QStringLiteral("''"));
        return {u'\'' + t + u'\'', Tipo::Texto};
      }
      return {QStringLiteral("NULL"), Tipo::Desconhecido};
    case Expr::Tipo::Parametro:
      return {u':' + e.token.texto, Tipo::Desconhecido};
    case Expr::Tipo::Nome:
      return nome(e, escopo);
    case Expr::Tipo::Chamada:
      return chamada(e, escopo);
    case Expr::Tipo::Binaria: {
      if (e.op == u"||") {
        // A chain a || b || c becomes one call that treats NULL as empty text.
        std::vector<const Expr*> partes;
        std::vector<const Expr*> pilha{&e};
        while (!pilha.empty()) {
          const Expr* x = pilha.back();
          pilha.pop_back();
          if (x->tipo == Expr::Tipo::Binaria && x->op == u"||") {
            pilha.push_back(x->filhos[1].get());
            pilha.push_back(x->filhos[0].get());
          } else {
            partes.push_back(x);
          }
        }
        QStringList s;
        for (const Expr* p : partes) {
          // A date joined to text is written in the session's date format.
          const Saida parte = expr(*p, escopo);
          s.append(parte.tipo == Tipo::Data ? QStringLiteral("ora_to_char_data(") + parte.sql + u')' : parte.sql);
        }
        return {QStringLiteral("ora_concat(") + s.join(QStringLiteral(", ")) + u')', Tipo::Texto};
      }
      const Saida a = expr(*e.filhos[0], escopo);
      const Saida b = expr(*e.filhos[1], escopo);
      if (e.op == u"/") return {QStringLiteral("ora_div(") + a.sql + QStringLiteral(", ") + b.sql + u')', Tipo::Numero};
      Tipo tipo = Tipo::Numero;
      if (e.op == u"+" || e.op == u"-") {
        if (a.tipo == Tipo::Data && b.tipo == Tipo::Data && e.op == u"-") {
          tipo = Tipo::Numero;
        } else if (a.tipo == Tipo::Data || b.tipo == Tipo::Data) {
          tipo = Tipo::Data;
        }
      }
      return {u'(' + a.sql + u' ' + e.op + u' ' + b.sql + u')', tipo};
    }
    case Expr::Tipo::Unaria: {
      const Saida a = expr(*e.filhos[0], escopo);
      if (e.op == u"NOT") return {QStringLiteral("(NOT ") + a.sql + u')', Tipo::Numero};
      return {QStringLiteral("(") + e.op + a.sql + u')', a.tipo == Tipo::Desconhecido ? Tipo::Numero : a.tipo};
    }
    case Expr::Tipo::Caso: {
      QString s = QStringLiteral("CASE");
      size_t k = 0;
      if (e.temOperando) s += u' ' + expr(*e.filhos[k++], escopo).sql;
      const size_t fimQuando = e.filhos.size() - (e.temSenao ? 1 : 0);
      Tipo tipo = Tipo::Desconhecido;
      for (; k + 1 < fimQuando; k += 2) {
        const Saida resultado = expr(*e.filhos[k + 1], escopo);
        if (tipo == Tipo::Desconhecido) tipo = resultado.tipo;
        s += QStringLiteral(" WHEN ") + expr(*e.filhos[k], escopo).sql + QStringLiteral(" THEN ") + resultado.sql;
      }
      if (e.temSenao) {
        const Saida senao = expr(*e.filhos.back(), escopo);
        if (tipo == Tipo::Desconhecido) tipo = senao.tipo;
        s += QStringLiteral(" ELSE ") + senao.sql;
      }
      return {s + QStringLiteral(" END"), tipo};
    }
    case Expr::Tipo::Subconsulta: {
      QVector<Coluna> cols;
      const QString s = consulta(*e.consulta, &escopo, &cols);
      return {u'(' + s + u')', cols.isEmpty() ? Tipo::Desconhecido : cols[0].tipo};
    }
    case Expr::Tipo::Lista: {
      std::vector<Tipo> tipos;
      const QString s = argumentos(e.filhos, escopo, &tipos);
      return {u'(' + s + u')', tipos.size() == 1 ? tipos[0] : Tipo::Desconhecido};
    }
    case Expr::Tipo::Entre:
      return {u'(' + expr(*e.filhos[0], escopo).sql + (e.negado ? QStringLiteral(" NOT") : QString()) +
                  QStringLiteral(" BETWEEN ") + expr(*e.filhos[1], escopo).sql + QStringLiteral(" AND ") +
                  expr(*e.filhos[2], escopo).sql + u')',
              Tipo::Numero};
    case Expr::Tipo::Em: {
      QString s = u'(' + expr(*e.filhos[0], escopo).sql + (e.negado ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
      if (e.consulta) {
        s += consulta(*e.consulta, &escopo, nullptr);
      } else {
        QStringList v;
        for (size_t k = 1; k < e.filhos.size(); ++k) v.append(expr(*e.filhos[k], escopo).sql);
        s += v.join(QStringLiteral(", "));
      }
      return {s + QStringLiteral("))"), Tipo::Numero};
    }
    case Expr::Tipo::ENulo:
      return {u'(' + expr(*e.filhos[0], escopo).sql + (e.negado ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")),
              Tipo::Numero};
    case Expr::Tipo::Como: {
      QString s = u'(' + expr(*e.filhos[0], escopo).sql + (e.negado ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                  expr(*e.filhos[1], escopo).sql;
      if (e.filhos.size() > 2) s += QStringLiteral(" ESCAPE ") + expr(*e.filhos[2], escopo).sql;
      return {s + u')', Tipo::Numero};
    }
    case Expr::Tipo::Existe:
      return {QStringLiteral("(EXISTS (") + consulta(*e.consulta, &escopo, nullptr) + QStringLiteral("))"), Tipo::Numero};
    case Expr::Tipo::Estrela:
      erro(QStringLiteral("* fora da lista de colunas"), &e);
    case Expr::Tipo::Conversao: {
      const Saida a = expr(*e.filhos[0], escopo);
      const Tipo destino = tipoDeclarado(e.op);
      if (destino == Tipo::Numero) return {QStringLiteral("ora_to_number(") + a.sql + u')', Tipo::Numero};
      if (destino == Tipo::Data) return {QStringLiteral("ora_to_date(") + a.sql + u')', Tipo::Data};
      if (destino == Tipo::Texto) return {QStringLiteral("ora_to_char(") + a.sql + u')', Tipo::Texto};
      erro(QStringLiteral("CAST para %1").arg(e.op), &e);
    }
  }
  erro(QStringLiteral("expressão"), &e);
}

Saida Emissor::nome(const Expr& e, const Escopo& escopo) {
  if (e.externo && !permitirExterno_) erro(QStringLiteral("(+) fora de uma condição de junção do WHERE"), &e);
  const Nome& n = e.nome;
  const ParteNome& ultima = n.last();
  if (!ultima.aspas && n.size() >= 2 && n.size() <= 3 &&
      (ultima.chave() == u"NEXTVAL" || ultima.chave() == u"CURRVAL")) {
    const QString esquema = n.size() == 3 ? n[0].chave() : QString();
    const QString seq = cat_.sequencia(esquema, n[n.size() - 2].chave());
    if (seq.isEmpty()) {
      Nome semPseudo = n;
      semPseudo.removeLast();
      erro(QStringLiteral("sequência inexistente %1").arg(nomeCompleto(semPseudo)), &e);
    }
    const bool proximo = ultima.chave() == u"NEXTVAL";
    return {(proximo ? QStringLiteral("ora_nextval('") : QStringLiteral("ora_currval('")) + seq + QStringLiteral("')"),
            Tipo::Numero};
  }
  if (n.size() == 1 && !ultima.aspas) {
    const QString p = ultima.chave();
    if (p == u"SYSDATE" || p == u"CURRENT_DATE" || p == u"SYSTIMESTAMP") return {QStringLiteral("ora_sysdate()"), Tipo::Data};
    if (p == u"USER") return {QStringLiteral("ora_user()"), Tipo::Texto};
    if (p == u"UID") return {QStringLiteral("ora_uid()"), Tipo::Numero};
    if (p == u"ROWNUM") return {QStringLiteral("row_number() OVER ()"), Tipo::Numero};
    if (p == u"LEVEL") erro(QStringLiteral("consulta hierárquica (LEVEL)"), &e);
  }
  if (n.size() >= 2) {
    if (const InfoRotina* r = cat_.rotina(nomeCompleto(n))) {
      static const std::vector<ExprP> semArgumentos;
      return rotina(r->nome, semArgumentos, escopo, e);
    }
  }
  if (n.size() > 3 || (n.size() == 3 && !cat_.esquema(n[0].chave()))) {
    erro(QStringLiteral("nome \"%1\" (nem coluna nem rotina conhecida)").arg(nomeCompleto(n)), &e);
  }
  const QString coluna = ultima.chave();
  if (n.size() == 1) return {aspas(coluna), escopo.tipoColuna(QString(), coluna)};
  const QString qualificador = n[n.size() - 2].chave();
  return {aspas(qualificador) + u'.' + aspas(coluna), escopo.tipoColuna(qualificador, coluna)};
}

Saida Emissor::rotina(const QString& nomeRotina, const std::vector<ExprP>& args, const Escopo& escopo, const Expr& e) {
  const InfoRotina* r = cat_.rotina(nomeRotina);
  if (!r) erro(QStringLiteral("rotina inexistente %1").arg(nomeRotina), &e);
  const int n = static_cast<int>(args.size());
  if (n < r->minimoArgumentos || (r->maximoArgumentos >= 0 && n > r->maximoArgumentos)) {
    erro(QStringLiteral("número errado de argumentos (%1) para %2").arg(n).arg(r->nome), &e);
  }
  return {aspas(r->nome) + u'(' + argumentos(args, escopo) + u')', r->retorno};
}

Saida Emissor::chamada(const Expr& e, const Escopo& escopo) {
  const QString nomeFuncao = nomeCompleto(e.nome);
  if (e.nome.size() > 1 || !funcoes().contains(nomeFuncao)) {
    if (e.nome.size() == 1 && !cat_.rotina(nomeFuncao)) {
      // DECODE and NVL2 have no counterpart: they become CASE expressions below.
      if (nomeFuncao != u"DECODE" && nomeFuncao != u"NVL2") erro(QStringLiteral("função %1").arg(nomeFuncao), &e);
    } else {
      return rotina(nomeFuncao, e.filhos, escopo, e);
    }
  }
  const int n = static_cast<int>(e.filhos.size());
  if (nomeFuncao == u"DECODE") {
    // DECODE compares with NULL-safe equality: a NULL searched value matches a NULL.
    if (n < 3) erro(QStringLiteral("DECODE com menos de 3 argumentos"), &e);
    const QString alvo = expr(*e.filhos[0], escopo).sql;
    QString s = QStringLiteral("CASE");
    Tipo tipo = Tipo::Desconhecido;
    int k = 1;
    for (; k + 1 < n; k += 2) {
      const Saida r = expr(*e.filhos[k + 1], escopo);
      if (tipo == Tipo::Desconhecido) tipo = r.tipo;
      s += QStringLiteral(" WHEN ") + alvo + QStringLiteral(" IS ") + expr(*e.filhos[k], escopo).sql + QStringLiteral(" THEN ") +
           r.sql;
    }
    if (k < n) {
      const Saida r = expr(*e.filhos[k], escopo);
      if (tipo == Tipo::Desconhecido) tipo = r.tipo;
      s += QStringLiteral(" ELSE ") + r.sql;
    }
    return {s + QStringLiteral(" END"), tipo};
  }
  if (nomeFuncao == u"NVL2") {
    if (n != 3) erro(QStringLiteral("NVL2 precisa de 3 argumentos"), &e);
    const Saida b = expr(*e.filhos[1], escopo);
    const Saida c = expr(*e.filhos[2], escopo);
    return {QStringLiteral("CASE WHEN ") + expr(*e.filhos[0], escopo).sql + QStringLiteral(" IS NOT NULL THEN ") + b.sql +
                QStringLiteral(" ELSE ") + c.sql + QStringLiteral(" END"),
            b.tipo != Tipo::Desconhecido ? b.tipo : c.tipo};
  }
  const Funcao& f = funcoes()[nomeFuncao];
  if (f.analitica && !e.janela) erro(QStringLiteral("%1 sem OVER").arg(nomeFuncao), &e);
  const bool estrela = n == 1 && e.filhos[0]->tipo == Expr::Tipo::Estrela && e.filhos[0]->nome.isEmpty();
  if (estrela && nomeFuncao != u"COUNT") erro(QStringLiteral("* como argumento de %1").arg(nomeFuncao), &e);
  if (n < f.minimo || (f.maximo >= 0 && n > f.maximo)) {
    erro(QStringLiteral("número errado de argumentos (%1) para %2").arg(n).arg(nomeFuncao), &e);
  }
  std::vector<Tipo> tipos;
  QString args = estrela ? QStringLiteral("*") : argumentos(e.filhos, escopo, &tipos);
  if (e.distinto) args = QStringLiteral("DISTINCT ") + args;
  Tipo tipo = Tipo::Desconhecido;
  switch (f.retorno) {
    case Retorno::Numero: tipo = Tipo::Numero; break;
    case Retorno::Texto: tipo = Tipo::Texto; break;
    case Retorno::Data: tipo = Tipo::Data; break;
    case Retorno::PrimeiroArgumento: tipo = tipos.empty() ? Tipo::Desconhecido : tipos[0]; break;
    case Retorno::Resultados:
      for (Tipo t : tipos) {
        if (tipo == Tipo::Desconhecido) tipo = t;
      }
      break;
  }
  if ((nomeFuncao == u"ROUND" || nomeFuncao == u"TRUNC") && tipo != Tipo::Data) tipo = Tipo::Numero;
  // TO_CHAR of a date: the engine holds dates as numbers, so say which it is.
  const char* nomeSql = nomeFuncao == u"TO_CHAR" && !tipos.empty() && tipos[0] == Tipo::Data ? "ora_to_char_data" : f.sql;
  QString s = QString::fromLatin1(nomeSql) + u'(' + args + u')';
  if (e.janela) s += janela(*e.janela, escopo);
  return {s, tipo};
}

// ---------------------------------------------------------------- DML

QString Emissor::dml(const Dml& d) {
  const InfoTabela* info = nullptr;
  const QString alvo = tabela(d.tabela, &info);
  Escopo escopo;
  Fonte fonte;
  fonte.apelido = d.apelido.isEmpty() ? d.tabela.last().chave() : d.apelido;
  fonte.conhecida = info != nullptr;
  if (info) fonte.colunas = info->colunas;
  escopo.fontes.push_back(fonte);

  auto tipoDe = [&](const QString& coluna) {
    if (info) {
      for (const Coluna& c : info->colunas) {
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return c.tipo;
      }
    }
    return Tipo::Desconhecido;
  };
  // A bound value or a text written into a DATE or NUMBER column is converted as the
  // server converts it ("16/06/2024" into a date, "12,5" into a number).
  auto valor = [&](const Expr& v, Tipo destino, const Escopo& onde) -> QString {
    const QString s = expr(v, onde).sql;
    const bool convertivel = v.tipo == Expr::Tipo::Parametro || (v.tipo == Expr::Tipo::Literal && v.token.tipo == Token::Tipo::Texto);
    if (convertivel && destino == Tipo::Data) return QStringLiteral("ora_data(") + s + u')';
    if (convertivel && destino == Tipo::Numero) return QStringLiteral("ora_numero(") + s + u')';
    return s;
  };

  switch (d.tipo) {
    case Dml::Tipo::Insert: {
      QStringList colunas;
      for (const ParteNome& c : d.colunas) colunas.append(c.chave());
      if (colunas.isEmpty() && info) {
        for (const Coluna& c : info->colunas) colunas.append(c.nome);
      }
      QStringList nomes;
      for (const QString& c : colunas) nomes.append(aspas(c));
      QString sql = QStringLiteral("INSERT INTO ") + alvo;
      if (!nomes.isEmpty()) sql += QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + u')';
      if (d.origem) return sql + u' ' + consulta(*d.origem, nullptr, nullptr);
      if (!colunas.isEmpty() && colunas.size() != static_cast<qsizetype>(d.valores.size())) {
        throw Error(QStringLiteral("O número de valores (%1) não confere com o de colunas (%2)")
                        .arg(d.valores.size())
                        .arg(colunas.size()),
                    sql_);
      }
      QStringList valores;
      Escopo vazio;
      for (size_t k = 0; k < d.valores.size(); ++k) {
        const QString coluna = k < static_cast<size_t>(colunas.size()) ? colunas[static_cast<qsizetype>(k)] : QString();
        valores.append(valor(*d.valores[k], tipoDe(coluna), vazio));
      }
      return sql + QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')';
    }
    case Dml::Tipo::Update: {
      QStringList sets;
      for (const Atribuicao& a : d.atribuicoes) {
        sets.append(aspas(a.coluna.chave()) + QStringLiteral(" = ") + valor(*a.valor, tipoDe(a.coluna.chave()), escopo));
      }
      QString sql = QStringLiteral("UPDATE ") + alvo + QStringLiteral(" AS ") + aspas(fonte.apelido) + QStringLiteral(" SET ") +
                    sets.join(QStringLiteral(", "));
      if (d.onde) sql += QStringLiteral(" WHERE ") + expr(*d.onde, escopo).sql;
      return sql;
    }
    case Dml::Tipo::Delete: {
      QString sql = QStringLiteral("DELETE FROM ") + alvo + QStringLiteral(" AS ") + aspas(fonte.apelido);
      if (d.onde) sql += QStringLiteral(" WHERE ") + expr(*d.onde, escopo).sql;
      return sql;
    }
  }
  return {};
}

}  // namespace db::embutido
