// Expressions: names, pseudo-columns, sequences, routines and built-in functions, the
// server's operators with its decimal arithmetic and its implicit conversions, written
// with only the parentheses the engine needs.
#include "../Error.h"
#include "Emissor.h"
#include "Lexico.h"

#include <algorithm>

namespace db::embutido {

using namespace precedencia;

// ---------------------------------------------------------------- built-in functions

namespace {

// Chooses the reported result type: a fixed type, or the type of the first argument. Resultados
// leaves the type unknown.
enum class Retorno { Numero, Texto, Data, PrimeiroArgumento, Resultados };

// One built-in: the engine function it is written as, the allowed argument counts and whether it
// aggregates or requires OVER.
struct Funcao {
  const char* sql;  // name on the engine
  Retorno retorno;
  int minimo;
  int maximo;  // -1 any
  bool agregada = false;
  bool analitica = false;  // needs OVER
};

// Built once on first use and keyed by the upper-case name as the server spells it. A name maps to
// the engine function that reproduces its behaviour.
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
      {QStringLiteral("ABS"), {"ora_abs", Retorno::Numero, 1, 1}},
      {QStringLiteral("CEIL"), {"ora_ceil", Retorno::Numero, 1, 1}},
      {QStringLiteral("FLOOR"), {"ora_floor", Retorno::Numero, 1, 1}},
      {QStringLiteral("SIGN"), {"ora_sign", Retorno::Numero, 1, 1}},
      {QStringLiteral("POWER"), {"ora_power", Retorno::Numero, 2, 2}},
      {QStringLiteral("SQRT"), {"ora_sqrt", Retorno::Numero, 1, 1}},
      {QStringLiteral("EXP"), {"ora_exp", Retorno::Numero, 1, 1}},
      {QStringLiteral("LN"), {"ora_ln", Retorno::Numero, 1, 1}},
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
      // null handling (NVL and COALESCE are written by nvl())
      {QStringLiteral("NULLIF"), {"nullif", Retorno::PrimeiroArgumento, 2, 2}},
      {QStringLiteral("GREATEST"), {"ora_greatest", Retorno::PrimeiroArgumento, 1, -1}},
      {QStringLiteral("LEAST"), {"ora_least", Retorno::PrimeiroArgumento, 1, -1}},
      // aggregates
      {QStringLiteral("COUNT"), {"count", Retorno::Numero, 1, 1, true}},
      {QStringLiteral("SUM"), {"ora_sum", Retorno::Numero, 1, 1, true}},
      {QStringLiteral("AVG"), {"ora_avg", Retorno::Numero, 1, 1, true}},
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

// Functions the server names and the engine writes in its own way.
bool escritaPropria(const QString& nome) {
  // These four are not in the table; chamada() sends them to decode() and nvl(), or writes NVL2
  // itself.
  return nome == u"DECODE" || nome == u"NVL2" || nome == u"NVL" || nome == u"COALESCE";
}

QString literal(const QString& texto) {
  QString t = texto;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

// Unwraps one-element lists, which are parenthesized expressions, so ((x)) is looked at as x. It
// expects a non-null pointer.
const Expr* semParenteses(const Expr* e) {
  while (e->tipo == Expr::Tipo::Lista && e->filhos.size() == 1) e = e->filhos[0].get();
  return e;
}

// NULL is a literal whose token is a name, unlike number and text literals.
bool ehNulo(const Expr& e) {
  const Expr* x = semParenteses(&e);
  return x->tipo == Expr::Tipo::Literal && x->token.tipo == Token::Tipo::Nome;  // the NULL keyword
}

}  // namespace

// False for any name outside the table, including DECODE, NVL, NVL2, COALESCE and catalog
// routines.
bool funcaoAgregada(const QString& nome) {
  auto it = funcoes().constFind(nome);
  return it != funcoes().constEnd() && it->agregada;
}

// ---------------------------------------------------------------- implicit conversions

namespace conversao {

// Parentheses around a bound value do not hide it, so (:p) still counts as a parameter.
bool ehParametro(const Expr& e) { return semParenteses(&e)->tipo == Expr::Tipo::Parametro; }

// A value already numeric is returned untouched, keeping its precedence. Anything else is wrapped
// and reported as a number with atom precedence.
Saida paraNumero(const Saida& s) {
  if (s.tipo == Tipo::Numero) return s;
  return {QStringLiteral("ora_numero(") + s.sql + u')', Tipo::Numero};
}

Saida paraData(const Saida& s) {
  if (s.tipo == Tipo::Data) return s;
  return {QStringLiteral("ora_data(") + s.sql + u')', Tipo::Data};
}

// Dates use ora_to_char_data so they are formatted as dates rather than as their stored day
// number.
Saida paraTexto(const Saida& s) {
  if (s.tipo == Tipo::Texto) return s;
  if (s.tipo == Tipo::Data) return {QStringLiteral("ora_to_char_data(") + s.sql + u')', Tipo::Texto};
  return {QStringLiteral("ora_texto(") + s.sql + u')', Tipo::Texto};
}

// A bound parameter counts as text because its type is unknown. Only the first matching case
// applies, so number beats date. In NUMERO = :p the parameter becomes ora_numero(:p). In :a = :b,
// or a date against a number, nothing changes.
void comparaveis(Saida& a, const Expr& ea, Saida& b, const Expr& eb) {
  const bool textoA = a.tipo == Tipo::Texto || ehParametro(ea);
  const bool textoB = b.tipo == Tipo::Texto || ehParametro(eb);
  if (a.tipo == Tipo::Numero && textoB) {
    b = paraNumero(b);
  } else if (b.tipo == Tipo::Numero && textoA) {
    a = paraNumero(a);
  } else if (a.tipo == Tipo::Data && textoB) {
    b = paraData(b);
  } else if (b.tipo == Tipo::Data && textoA) {
    a = paraData(a);
  }
}

// Parentheses are added only when the value binds more loosely than the context requires. An OR
// (1) inside an AND (needs 2) gets them; a comparison (4) inside an AND does not.
QString entreParenteses(const Saida& s, int minimo) { return s.prec >= minimo ? s.sql : u'(' + s.sql + u')'; }

}  // namespace conversao

using conversao::entreParenteses;

// ---------------------------------------------------------------- expressions

QString Emissor::argumentos(const std::vector<ExprP>& args, const Escopo& escopo, std::vector<Tipo>* tipos) {
  // Each argument is emitted in order. When requested, its type is appended to tipos at the same
  // position.
  QStringList s;
  for (const ExprP& a : args) {
    const Saida r = expr(*a, escopo);
    s.append(r.sql);
    if (tipos) tipos->push_back(r.tipo);
  }
  return s.join(QStringLiteral(", "));
}

// The frame clause is copied verbatim after the partition and ordering.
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
      // Number literals are written exactly as typed, so their digits and decimal places are kept.
      if (e.token.tipo == Token::Tipo::Numero) return {e.token.texto, Tipo::Numero};
      // On the server an empty text is NULL.
      if (e.token.tipo == Token::Tipo::Texto) {
        return {e.token.texto.isEmpty() ? QStringLiteral("NULL") : literal(e.token.texto), Tipo::Texto};
      }
      // The only other literal is the NULL keyword, which carries no type.
      return {QStringLiteral("NULL"), Tipo::Desconhecido};
    case Expr::Tipo::Parametro:
      // Parameters are left untyped so that comparisons and DECODE can give them the type of the
      // other side.
      return {u':' + nomeParaMotor(e.token.texto), Tipo::Desconhecido};
    case Expr::Tipo::Nome:
      return nome(e, escopo);
    case Expr::Tipo::Chamada:
      return chamada(e, escopo);
    case Expr::Tipo::Binaria:
      return binaria(e, escopo);
    case Expr::Tipo::Unaria: {
      Saida a = expr(*e.filhos[0], escopo);
      // NOT parenthesizes anything looser than a comparison, so NOT (a AND b) keeps its grouping.
      if (e.op == u"NOT") return {QStringLiteral("NOT ") + entreParenteses(a, kComparacao), Tipo::Numero, kNao};
      // Unary sign treats text as a number, and an untyped operand is reported as a number.
      if (a.tipo == Tipo::Texto) a = conversao::paraNumero(a);
      const Tipo tipo = a.tipo == Tipo::Desconhecido ? Tipo::Numero : a.tipo;
      if (e.op == u"+") return {a.sql, tipo, a.prec};
      const QString operando = entreParenteses(a, kUnario);
      // A negated operand that already starts with a minus gets a space, since "--" would begin an
      // SQL line comment: -(-1) is written "- -1".
      return {(operando.startsWith(u'-') ? QStringLiteral("- ") : QStringLiteral("-")) + operando, tipo, kUnario};
    }
    case Expr::Tipo::Caso: {
      QString s = QStringLiteral("CASE");
      size_t k = 0;
      if (e.temOperando) s += u' ' + expr(*e.filhos[k++], escopo).sql;
      // When an ELSE is present it is the last child, so the WHEN/THEN pairs end one child
      // earlier.
      const size_t fimQuando = e.filhos.size() - (e.temSenao ? 1 : 0);
      Tipo tipo = Tipo::Desconhecido;
      for (; k + 1 < fimQuando; k += 2) {
        const Saida resultado = expr(*e.filhos[k + 1], escopo);
        // The CASE takes the first known type among its THEN results in order, then the ELSE.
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
      // A scalar subquery takes the type of its first result column.
      return {u'(' + s + u')', cols.isEmpty() ? Tipo::Desconhecido : cols[0].tipo};
    }
    case Expr::Tipo::Lista: {
      // A parenthesized single expression keeps its own precedence, so the parent decides whether
      // parentheses are needed again.
      if (e.filhos.size() == 1) return expr(*e.filhos[0], escopo);
      // A list of several values is a row value and is written in parentheses, untyped.
      return {u'(' + argumentos(e.filhos, escopo) + u')', Tipo::Desconhecido};
    }
    case Expr::Tipo::Entre:
    case Expr::Tipo::Em:
    case Expr::Tipo::ENulo:
    case Expr::Tipo::Como:
      return especial(e, escopo);
    case Expr::Tipo::Existe:
      return {QStringLiteral("EXISTS (") + consulta(*e.consulta, &escopo, nullptr) + u')', Tipo::Numero};
    case Expr::Tipo::Estrela:
      // erro() never returns, so no case falls through into the next.
      erro(QStringLiteral("* fora da lista de colunas"), &e);
    case Expr::Tipo::Conversao: {
      const Saida a = expr(*e.filhos[0], escopo);
      // The declared CAST type name decides the conversion; a type that is not number, date or
      // text is refused.
      const Tipo destino = tipoDeclarado(e.op);
      if (destino == Tipo::Numero) return {QStringLiteral("ora_to_number(") + a.sql + u')', Tipo::Numero};
      if (destino == Tipo::Data) return {QStringLiteral("ora_to_date(") + a.sql + u')', Tipo::Data};
      if (destino == Tipo::Texto) return conversao::paraTexto(a);
      erro(QStringLiteral("CAST para %1").arg(e.op), &e);
    }
  }
  erro(QStringLiteral("expressão"), &e);
}

Saida Emissor::binaria(const Expr& e, const Escopo& escopo) {
  if (e.op == u"||") return concatenacao(e, escopo);
  if (e.op == u"AND" || e.op == u"OR") {
    // Operands looser than the operator are parenthesized, so a OR b under AND is written (a OR b)
    // AND c.
    const int p = e.op == u"AND" ? kE : kOu;
    const QString a = entreParenteses(expr(*e.filhos[0], escopo), p);
    const QString b = entreParenteses(expr(*e.filhos[1], escopo), p);
    return {a + u' ' + e.op + u' ' + b, Tipo::Numero, p};
  }
  // Any remaining binary operator is treated as a comparison.
  if (e.op != u"+" && e.op != u"-" && e.op != u"*" && e.op != u"/") return comparacao(e, escopo);
  return aritmetica(e, escopo);
}

// A chain a + b - c (or a * b / c), read left to right as the server does. Numbers go
// through the engine's decimal functions, a whole chain in one call so that a long sum of
// columns stays one level deep; dates are days, so date arithmetic is the engine's own.
Saida Emissor::aritmetica(const Expr& e, const Escopo& escopo) {
  // Only operators of the same family join the chain. In a + b * c the product is one term and is
  // emitted recursively.
  const bool aditiva = e.op == u"+" || e.op == u"-";
  auto naCadeia = [&](const Expr* x) {
    return x->tipo == Expr::Tipo::Binaria && (aditiva ? (x->op == u"+" || x->op == u"-") : (x->op == u"*" || x->op == u"/"));
  };
  std::vector<const Expr*> termos;
  QString ops;
  const Expr* x = &e;
  // The walk follows the left spine. For ((a - b) + c) the terms are gathered as c, b, a and ops
  // becomes "-+", so after the reverse, ops[k] sits between terms k and k+1.
  for (; naCadeia(x); x = x->filhos[0].get()) {
    termos.push_back(x->filhos[1].get());
    ops.prepend(x->op[0]);
  }
  termos.push_back(x);
  std::reverse(termos.begin(), termos.end());
  std::vector<Saida> s;
  for (const Expr* t : termos) s.push_back(expr(*t, escopo));

  // A date anywhere in an additive chain switches to the engine's plain operators on day numbers.
  const bool datas = std::any_of(s.begin(), s.end(), [](const Saida& v) { return v.tipo == Tipo::Data; });
  if (aditiva && datas) {
    QString sql = entreParenteses(s[0], kSoma);
    Tipo tipo = s[0].tipo;
    for (qsizetype k = 0; k < ops.size(); ++k) {
      const Saida& v = s[static_cast<size_t>(k + 1)];
      // Every term after the first is parenthesized below product precedence, so a nested sum on
      // the right keeps its own grouping.
      sql += u' ' + ops[k] + u' ' + entreParenteses(v, kProduto);
      // The running type goes from left to right: date - date gives a number, date ± number gives
      // a date, and anything else gives a number. SYSDATE - D + 1 is therefore a number.
      tipo = tipo == Tipo::Data && v.tipo == Tipo::Data && ops[k] == u'-' ? Tipo::Numero
             : tipo == Tipo::Data || v.tipo == Tipo::Data                ? Tipo::Data
                                                                          : Tipo::Numero;
    }
    return {sql, tipo, kSoma};
  }
  QStringList args;
  for (const Saida& v : s) args.append(v.sql);
  // Two terms use one binary function, for example ora_menos(a, b).
  if (termos.size() == 2) {
    const QChar op = ops[0];
    const char* f = op == u'+' ? "ora_mais(" : op == u'-' ? "ora_menos(" : op == u'*' ? "ora_vezes(" : "ora_div(";
    return {QString::fromLatin1(f) + args.join(QStringLiteral(", ")) + u')', Tipo::Numero};
  }
  // Longer chains pass the operator string and all terms, for example ora_soma('-+', a, b, c) for
  // a - b + c.
  return {(aditiva ? QStringLiteral("ora_soma('") : QStringLiteral("ora_produto('")) + ops + QStringLiteral("', ") +
              args.join(QStringLiteral(", ")) + u')',
          Tipo::Numero};
}

// A chain a || b || c becomes one call that treats NULL as empty text; a date joined to
// text is written in the session's date format.
Saida Emissor::concatenacao(const Expr& e, const Escopo& escopo) {
  // Flattens nested || whichever way the tree leans: a || (b || c) and (a || b) || c both give a,
  // b, c. The right child is pushed first so the left one is popped first.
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
    const Saida parte = expr(*p, escopo);
    // Only dates are converted here; numbers are passed to ora_concat as they are.
    s.append(parte.tipo == Tipo::Data ? conversao::paraTexto(parte).sql : parte.sql);
  }
  return {QStringLiteral("ora_concat(") + s.join(QStringLiteral(", ")) + u')', Tipo::Texto};
}

Saida Emissor::comparacao(const Expr& e, const Escopo& escopo) {
  Saida a = expr(*e.filhos[0], escopo);
  Saida b = expr(*e.filhos[1], escopo);
  conversao::comparaveis(a, *e.filhos[0], b, *e.filhos[1]);
  // Operands bind at least as tightly as a sum, so a nested comparison gets parentheses and
  // arithmetic does not.
  return {entreParenteses(a, kSoma) + u' ' + e.op + u' ' + entreParenteses(b, kSoma), Tipo::Numero, kComparacao};
}

Saida Emissor::especial(const Expr& e, const Escopo& escopo) {
  const QString nao = e.negado ? QStringLiteral(" NOT") : QString();
  Saida alvo = expr(*e.filhos[0], escopo);
  switch (e.tipo) {
    case Expr::Tipo::Entre: {
      Saida baixo = expr(*e.filhos[1], escopo);
      Saida alto = expr(*e.filhos[2], escopo);
      // The target is checked against each bound in turn. In TEXTO BETWEEN 1 AND 10 the first call
      // makes the target numeric, and the second then finds nothing left to convert.
      conversao::comparaveis(alvo, *e.filhos[0], baixo, *e.filhos[1]);
      conversao::comparaveis(alvo, *e.filhos[0], alto, *e.filhos[2]);
      return {entreParenteses(alvo, kSoma) + nao + QStringLiteral(" BETWEEN ") + entreParenteses(baixo, kSoma) +
                  QStringLiteral(" AND ") + entreParenteses(alto, kSoma),
              Tipo::Numero, kComparacao};
    }
    case Expr::Tipo::Em: {
      QString lista;
      if (e.consulta) {
        QVector<Coluna> cols;
        lista = consulta(*e.consulta, &escopo, &cols);
        // For a subquery, a text target becomes numeric when the subquery's first column is
        // numeric.
        if (alvo.tipo == Tipo::Texto && !cols.isEmpty() && cols[0].tipo == Tipo::Numero) alvo = conversao::paraNumero(alvo);
      } else {
        std::vector<Saida> valores;
        for (size_t k = 1; k < e.filhos.size(); ++k) valores.push_back(expr(*e.filhos[k], escopo));
        const bool algumNumero =
            std::any_of(valores.begin(), valores.end(), [](const Saida& v) { return v.tipo == Tipo::Numero; });
        // Any numeric value in the list makes a text target numeric before the pairwise pass. Then
        // text or parameter items are converted too: COD IN ('1', 2) becomes ora_numero(COD) IN
        // (ora_numero('1'), 2).
        if (alvo.tipo == Tipo::Texto && algumNumero) alvo = conversao::paraNumero(alvo);
        QStringList v;
        for (size_t k = 0; k < valores.size(); ++k) {
          conversao::comparaveis(alvo, *e.filhos[0], valores[k], *e.filhos[k + 1]);
          v.append(valores[k].sql);
        }
        lista = v.join(QStringLiteral(", "));
      }
      return {entreParenteses(alvo, kSoma) + nao + QStringLiteral(" IN (") + lista + u')', Tipo::Numero, kComparacao};
    }
    case Expr::Tipo::ENulo:
      return {entreParenteses(alvo, kSoma) + (e.negado ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
              Tipo::Numero, kComparacao};
    default: {  // LIKE: a number or a date is matched as its text
      // LIKE matches a number or date by its text form.
      if (alvo.tipo == Tipo::Numero || alvo.tipo == Tipo::Data) alvo = conversao::paraTexto(alvo);
      QString s = entreParenteses(alvo, kSoma) + nao + QStringLiteral(" LIKE ") +
                  entreParenteses(expr(*e.filhos[1], escopo), kSoma);
      if (e.filhos.size() > 2) s += QStringLiteral(" ESCAPE ") + entreParenteses(expr(*e.filhos[2], escopo), kSoma);
      return {s, Tipo::Numero, kComparacao};
    }
  }
}

// ---------------------------------------------------------------- names

Saida Emissor::sequencia(const Expr& e, const QString& seq, bool proximo) {
  // The sequence name as written is the part just before NEXTVAL or CURRVAL.
  const QString escrito = e.nome[e.nome.size() - 2].chave();
  if (sequenciasRepetidas_.contains(escrito)) {
    // Named more than once: every occurrence in a row has the row's one number.
    const int ocorrencia = ocorrencias_[seq]++;
    return {QStringLiteral("ora_nextval(%1, %2, %3)").arg(literal(seq), literal(idInstrucao_ + u':' + seq)).arg(ocorrencia),
            Tipo::Numero};
  }
  // A sequence named only once maps straight onto the engine's nextval or currval for its resolved
  // name.
  return {(proximo ? QStringLiteral("ora_nextval(") : QStringLiteral("ora_currval(")) + literal(seq) + u')', Tipo::Numero};
}

Saida Emissor::nome(const Expr& e, const Escopo& escopo) {
  // A (+) marker is accepted only while permitirExterno_ is set.
  if (e.externo && !permitirExterno_) erro(QStringLiteral("(+) fora de uma condição de junção do WHERE"), &e);
  const Nome& n = e.nome;
  const ParteNome& ultima = n.last();
  // Only unquoted seq.NEXTVAL or schema.seq.CURRVAL forms are sequence references; a quoted
  // "NEXTVAL" is a column.
  if (!ultima.aspas && n.size() >= 2 && n.size() <= 3 &&
      (ultima.chave() == u"NEXTVAL" || ultima.chave() == u"CURRVAL")) {
    const QString esquema = n.size() == 3 ? n[0].chave() : QString();
    const QString seq = cat_.sequencia(esquema, n[n.size() - 2].chave());
    // An empty name from the catalog means the sequence is unknown. The error names it without the
    // pseudo-column.
    if (seq.isEmpty()) {
      Nome semPseudo = n;
      semPseudo.removeLast();
      throw Error(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(nomeCompleto(semPseudo)), sql_, 2289);
    }
    return sequencia(e, seq, ultima.chave() == u"NEXTVAL");
  }
  // Pseudo-columns are recognized only as a lone unquoted name, so a quoted "USER" is a column.
  if (n.size() == 1 && !ultima.aspas) {
    const QString p = ultima.chave();
    if (p == u"SYSDATE" || p == u"CURRENT_DATE" || p == u"SYSTIMESTAMP") return {QStringLiteral("ora_sysdate()"), Tipo::Data};
    if (p == u"USER") return {QStringLiteral("ora_user()"), Tipo::Texto};
    if (p == u"UID") return {QStringLiteral("ora_uid()"), Tipo::Numero};
    // ROWNUM is numbered over an empty window.
    if (p == u"ROWNUM") return {QStringLiteral("row_number() OVER ()"), Tipo::Numero};
    if (p == u"LEVEL") erro(QStringLiteral("consulta hierárquica (LEVEL)"), &e);
  }
  if (n.size() >= 2) {
    // Dotted names are tried as argument-less package routines before being read as columns.
    if (const InfoRotina* r = cat_.rotina(nomeCompleto(n))) {
      static const std::vector<ExprP> semArgumentos;
      return rotina(r->nome, semArgumentos, escopo, e);
    }
  }
  // More than three parts, or three parts whose first is not a known schema, cannot be a column.
  if (n.size() > 3 || (n.size() == 3 && !cat_.esquema(n[0].chave()))) {
    erro(QStringLiteral("nome \"%1\" (nem coluna nem rotina conhecida)").arg(nomeCompleto(n)), &e);
  }
  const QString coluna = ultima.chave();
  // An unqualified column is typed by searching all sources. A schema.table.column reference is
  // written as table.column only.
  if (n.size() == 1) return {aspas(coluna), escopo.tipoColuna(QString(), coluna)};
  const QString qualificador = n[n.size() - 2].chave();
  return {aspas(qualificador) + u'.' + aspas(coluna), escopo.tipoColuna(qualificador, coluna)};
}

Saida Emissor::rotina(const QString& nomeRotina, const std::vector<ExprP>& args, const Escopo& escopo, const Expr& e) {
  const InfoRotina* r = cat_.rotina(nomeRotina);
  if (!r) erro(QStringLiteral("rotina inexistente %1").arg(nomeRotina), &e);
  const int n = static_cast<int>(args.size());
  // A negative maximum means the routine takes any number of arguments from its minimum upwards.
  if (n < r->minimoArgumentos || (r->maximoArgumentos >= 0 && n > r->maximoArgumentos)) {
    erro(QStringLiteral("número errado de argumentos (%1) para %2").arg(n).arg(r->nome), &e);
  }
  return {aspas(r->nome) + u'(' + argumentos(args, escopo) + u')', r->retorno};
}

// ---------------------------------------------------------------- calls

Saida Emissor::chamada(const Expr& e, const Escopo& escopo) {
  const QString nomeFuncao = nomeCompleto(e.nome);
  // Dotted names always go to catalog routines. A single name is looked up in the catalog only
  // when it is not a built-in, so built-ins take precedence.
  if (e.nome.size() > 1 || !funcoes().contains(nomeFuncao)) {
    if (e.nome.size() > 1 || cat_.rotina(nomeFuncao)) return rotina(nomeFuncao, e.filhos, escopo, e);
    // What remains here is one of the four names with their own writing, and none of them takes a
    // window.
    if (!escritaPropria(nomeFuncao)) erro(QStringLiteral("função %1").arg(nomeFuncao), &e);
    if (e.janela) erro(QStringLiteral("%1 com OVER").arg(nomeFuncao), &e);
  }
  const int n = static_cast<int>(e.filhos.size());
  if (nomeFuncao == u"DECODE") return decode(e, escopo);
  if (nomeFuncao == u"NVL" || nomeFuncao == u"COALESCE") return nvl(e, escopo);
  if (nomeFuncao == u"NVL2") {
    if (n != 3) erro(QStringLiteral("NVL2 precisa de 3 argumentos"), &e);
    const Saida b = expr(*e.filhos[1], escopo);
    const Saida c = expr(*e.filhos[2], escopo);
    // NVL2 reports the type of its second argument, or the third when the second is untyped.
    return {QStringLiteral("CASE WHEN ") + entreParenteses(expr(*e.filhos[0], escopo), kSoma) +
                QStringLiteral(" IS NOT NULL THEN ") + b.sql + QStringLiteral(" ELSE ") + c.sql + QStringLiteral(" END"),
            b.tipo != Tipo::Desconhecido ? b.tipo : c.tipo};
  }
  // The name is known to be in the table by now, since every other name has returned or raised an
  // error above.
  const Funcao& f = funcoes()[nomeFuncao];
  if (f.analitica && !e.janela) erro(QStringLiteral("%1 sem OVER").arg(nomeFuncao), &e);
  // Only an unqualified * counts. T.* has a name, so it goes through argumentos and is rejected as
  // * outside a column list.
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
    case Retorno::Resultados: break;
  }
  // ROUND and TRUNC of anything but a date report a number, even for text or untyped arguments.
  if ((nomeFuncao == u"ROUND" || nomeFuncao == u"TRUNC") && tipo != Tipo::Data) tipo = Tipo::Numero;
  // TO_CHAR of a date: the engine holds dates as numbers, so say which it is.
  const char* nomeSql = nomeFuncao == u"TO_CHAR" && !tipos.empty() && tipos[0] == Tipo::Data ? "ora_to_char_data" : f.sql;
  QString s = QString::fromLatin1(nomeSql) + u'(' + args + u')';
  if (e.janela) s += janela(*e.janela, escopo);
  return {s, tipo};
}

// NVL and COALESCE, nested ones folded into one call (NVL(a, NVL(b, c)) is the first of
// a, b and c that is not NULL), so that a plant's thirty nested NVLs stay one level deep.
Saida Emissor::nvl(const Expr& e, const Escopo& escopo) {
  const int n = static_cast<int>(e.filhos.size());
  const QString nomeFuncao = nomeCompleto(e.nome);
  // NVL requires exactly two arguments and COALESCE at least two.
  if ((nomeFuncao == u"NVL" && n != 2) || n < 2) {
    erro(QStringLiteral("número errado de argumentos (%1) para %2").arg(n).arg(nomeFuncao), &e);
  }
  std::vector<const Expr*> args;
  std::vector<const Expr*> pilha;
  // Arguments are pushed in reverse so they are popped in order, which keeps the flattening
  // depth-first and left to right.
  for (auto it = e.filhos.rbegin(); it != e.filhos.rend(); ++it) pilha.push_back(it->get());
  while (!pilha.empty()) {
    const Expr* x = semParenteses(pilha.back());
    pilha.pop_back();
    const bool aninhada = x->tipo == Expr::Tipo::Chamada && x->nome.size() == 1 && !x->janela &&
                          (x->nome[0].chave() == u"NVL" || x->nome[0].chave() == u"COALESCE") &&
                          (x->nome[0].chave() == u"COALESCE" ? x->filhos.size() >= 2 : x->filhos.size() == 2);
    if (!aninhada) {
      args.push_back(x);
      continue;
    }
    for (auto it = x->filhos.rbegin(); it != x->filhos.rend(); ++it) pilha.push_back(it->get());
  }
  QStringList s;
  Tipo tipo = Tipo::Desconhecido;
  for (const Expr* a : args) {
    const Saida r = expr(*a, escopo);
    // The result takes the first known type among the folded arguments.
    if (tipo == Tipo::Desconhecido) tipo = r.tipo;
    s.append(r.sql);
  }
  return {QStringLiteral("coalesce(") + s.join(QStringLiteral(", ")) + u')', tipo};
}

// DECODE compares with NULL-safe equality (a NULL searched value matches a NULL); the
// value and the searched values are compared as the first searched value's type, and
// every result is given as the first result's type (a text when that one is NULL).
Saida Emissor::decode(const Expr& e, const Escopo& escopo) {
  const int n = static_cast<int>(e.filhos.size());
  if (n < 3) erro(QStringLiteral("DECODE com menos de 3 argumentos"), &e);
  Saida alvo = expr(*e.filhos[0], escopo);
  std::vector<Saida> buscas;
  std::vector<Saida> resultados;
  int k = 1;
  // Arguments after the value come in search/result pairs, and an odd one left over is the
  // default. DECODE(x, 1, 'a', 2, 'b', 'c') has n = 6, pairs at 1 and 3, and a default at 5.
  for (; k + 1 < n; k += 2) {
    buscas.push_back(expr(*e.filhos[k], escopo));
    resultados.push_back(expr(*e.filhos[k + 1], escopo));
  }
  const bool temPadrao = k < n;
  if (temPadrao) resultados.push_back(expr(*e.filhos[k], escopo));

  auto converter = [](Saida& s, const Expr& origem, Tipo destino) {
    const bool textoOuLigado = s.tipo == Tipo::Texto || conversao::ehParametro(origem);
    if (destino == Tipo::Numero && textoOuLigado) s = conversao::paraNumero(s);
    if (destino == Tipo::Data && textoOuLigado) s = conversao::paraData(s);
    if (destino == Tipo::Texto && (s.tipo == Tipo::Numero || s.tipo == Tipo::Data)) s = conversao::paraTexto(s);
  };
  const Tipo tipoBusca = buscas[0].tipo;
  converter(alvo, *e.filhos[0], tipoBusca);
  // The b-th search value is child 1 + 2b.
  for (size_t b = 1; b < buscas.size(); ++b) converter(buscas[b], *e.filhos[1 + 2 * b], tipoBusca);
  // The type comes from child 2, the first result written, not from the first result that has a
  // type.
  const Tipo tipoResultado = ehNulo(*e.filhos[2]) ? Tipo::Texto : resultados[0].tipo;
  for (size_t r = 0; r < resultados.size(); ++r) {
    // Result r is child 2 + 2r; the default, when present, is the last child.
    const int indice = r < buscas.size() ? static_cast<int>(2 + 2 * r) : n - 1;
    if (!ehNulo(*e.filhos[indice])) converter(resultados[r], *e.filhos[indice], tipoResultado);
  }

  QString s = QStringLiteral("CASE");
  const QString valor = entreParenteses(alvo, kSoma);
  for (size_t b = 0; b < buscas.size(); ++b) {
    // SQLite's IS is equality that treats NULL as equal to NULL, giving DECODE its match on NULL.
    s += QStringLiteral(" WHEN ") + valor + QStringLiteral(" IS ") + entreParenteses(buscas[b], kSoma) +
         QStringLiteral(" THEN ") + resultados[b].sql;
  }
  if (temPadrao) s += QStringLiteral(" ELSE ") + resultados.back().sql;
  return {s + QStringLiteral(" END"), tipoResultado};
}

}  // namespace db::embutido
