// NUMBER as the server computes it: arithmetic, rounding, sums and averages, the
// implicit conversions between numbers and texts, and the limits of a column's
// declared precision and length.
#include "../Datas.h"
#include "FuncoesApoio.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace db::embutido::apoio {

namespace {

using numeros::Numero;

// Either NULL gives NULL before any conversion. Both operands go through numero, so a text that is
// not a number stops with ORA-01722.
template <typename Op>
void aritmetica(sqlite3_context* ctx, sqlite3_value** a, Op op) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    resultadoNumero(ctx, op(numero(a[0]), numero(a[1])));
  });
}

FUNCAO(f_mais) { aritmetica(ctx, a, numeros::somar); }
FUNCAO(f_menos) { aritmetica(ctx, a, numeros::subtrair); }
FUNCAO(f_vezes) { aritmetica(ctx, a, numeros::multiplicar); }
FUNCAO(f_div) { aritmetica(ctx, a, numeros::dividir); }
FUNCAO(f_mod) { aritmetica(ctx, a, numeros::resto); }

// ora_soma('+-', a, b, c) is a + b - c; ora_produto('*/', a, b, c) is a * b / c: a chain
// of the same precedence in one call, each step as the server takes it.
void cadeia(sqlite3_context* ctx, int n, sqlite3_value** a) {
  // a[0] holds one operator per step, so n arguments carry n - 1 operands and need n - 2
  // operators. ora_soma('+-', 1, 2, 3) has n = 4: r starts at 1, becomes 3, then 0. Every operand
  // is checked for NULL before any is converted, and any character other than '+', '-' or '*'
  // divides.
  CORPO({
    const QString ops = n > 1 ? texto(a[0]) : QString();
    if (n < 2 || ops.size() != n - 2) throw Error(QStringLiteral("Cadeia aritmética malformada"));
    for (int k = 1; k < n; ++k) {
      if (nulo(a[k])) return sqlite3_result_null(ctx);
    }
    Numero r = numero(a[1]);
    for (int k = 2; k < n; ++k) {
      const Numero v = numero(a[k]);
      switch (ops[k - 2].unicode()) {
        case u'+': r = numeros::somar(r, v); break;
        case u'-': r = numeros::subtrair(r, v); break;
        case u'*': r = numeros::multiplicar(r, v); break;
        default: r = numeros::dividir(r, v); break;
      }
    }
    resultadoNumero(ctx, r);
  });
}
FUNCAO(f_soma) { cadeia(ctx, n, a); }

// The places come from the second argument, truncated toward zero and clamped to ±400, or 0 when
// it is absent: round(x, 1.9) uses 1 place.
int casas(int n, sqlite3_value** a) {
  if (n < 2) return 0;
  const double c = std::trunc(real(a[1]));
  return static_cast<int>(std::clamp(c, -400.0, 400.0));
}

FUNCAO(f_round) {
  CORPO({
    if (nulo(a[0]) || (n > 1 && nulo(a[1]))) return sqlite3_result_null(ctx);
    resultadoNumero(ctx, numeros::arredondar(numero(a[0]), casas(n, a)));
  });
}

// TRUNC of a number (to n places) or of a date (to the day, or to 'MM', 'YYYY').
FUNCAO(f_trunc) {
  CORPO({
    if (nulo(a[0]) || (n > 1 && nulo(a[1]))) return sqlite3_result_null(ctx);
    if (n > 1 && ehTexto(a[1])) {
      // A text second argument makes this a date truncation, and only the model's first letter
      // counts. M goes to the first of the month, Y or R to 1 January, and D to the day itself.
      // The result is built from the QDate alone, so the time is dropped.
      const QString modelo = texto(a[1]).toUpper();
      QDate d = datas::deDias(data(a[0])).date();
      if (modelo.startsWith(u'M')) {
        d = QDate(d.year(), d.month(), 1);
      } else if (modelo.startsWith(u'Y') || modelo.startsWith(u'R')) {
        d = QDate(d.year(), 1, 1);
      } else if (!modelo.startsWith(u'D')) {
        throw Error(QStringLiteral("ORA-01821: formato de data não reconhecido: %1").arg(modelo), {}, 1821);
      }
      return resultadoReal(ctx, datas::paraDias(d));
    }
    if (ehTexto(a[0]) && datas::deTexto(texto(a[0]))) return resultadoReal(ctx, std::floor(data(a[0])));
    resultadoNumero(ctx, numeros::truncar(numero(a[0]), casas(n, a)));
  });
}

// Integers are already whole; a real is rounded up and returned as an integer when inteiroSePuder
// allows.
FUNCAO(f_ceil) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const Numero x = numero(a[0]);
    resultadoNumero(ctx, x.inteiro ? x : numeros::inteiroSePuder(std::ceil(x.d)));
  });
}

FUNCAO(f_floor) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const Numero x = numero(a[0]);
    resultadoNumero(ctx, x.inteiro ? x : numeros::inteiroSePuder(std::floor(x.d)));
  });
}

// The smallest qint64 has no positive counterpart, so it takes the double path instead of
// std::abs.
FUNCAO(f_abs) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const Numero x = numero(a[0]);
    if (x.inteiro && x.i != std::numeric_limits<qint64>::min()) return resultadoNumero(ctx, Numero::deInteiro(std::abs(x.i)));
    resultadoReal(ctx, std::fabs(x.real()));
  });
}

FUNCAO(f_sign) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const double x = real(a[0]);
    sqlite3_result_int(ctx, x > 0 ? 1 : x < 0 ? -1 : 0);
  });
}

[[noreturn]] void foraDoDominio() {
  throw Error(QStringLiteral("ORA-01428: o argumento está fora da faixa"), {}, 1428);
}

FUNCAO(f_power) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const Numero x = numero(a[0]);
    const Numero y = numero(a[1]);
    if (x.inteiro && y.inteiro && y.i >= 0 && y.i < 64) {
      // An integer base with an exponent from 0 to 63 is multiplied step by step with
      // numeros::multiplicar: power(2, 10) takes ten steps to reach 1024, and exponent 0 gives 1.
      // Other cases reach std::pow only after a negative base with a fractional exponent, or zero
      // to a negative power, has thrown ORA-01428.
      Numero r = Numero::deInteiro(1);
      for (qint64 k = 0; k < y.i; ++k) r = numeros::multiplicar(r, x);
      return resultadoNumero(ctx, r);
    }
    if (x.real() < 0 && y.real() != std::trunc(y.real())) foraDoDominio();
    if (x.zero() && y.real() < 0) foraDoDominio();
    resultadoReal(ctx, numeros::normalizar(std::pow(x.real(), y.real())));
  });
}

FUNCAO(f_sqrt) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const double x = real(a[0]);
    if (x < 0) foraDoDominio();
    resultadoReal(ctx, numeros::normalizar(std::sqrt(x)));
  });
}

FUNCAO(f_exp) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    resultadoReal(ctx, numeros::normalizar(std::exp(real(a[0]))));
  });
}

FUNCAO(f_ln) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const double x = real(a[0]);
    if (x <= 0) foraDoDominio();
    resultadoReal(ctx, numeros::normalizar(std::log(x)));
  });
}

// Compares exactly when both values are integers, and as doubles otherwise.
int comparar(const Numero& x, const Numero& y) {
  if (x.inteiro && y.inteiro) return x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
  return x.real() < y.real() ? -1 : x.real() > y.real() ? 1 : 0;
}

// GREATEST / LEAST compare as the first argument's type: numbers or texts.
void extremo(sqlite3_context* ctx, int n, sqlite3_value** a, int sinal) {
  // Any NULL argument makes the result NULL before anything is converted.
  for (int k = 0; k < n; ++k) {
    if (nulo(a[k])) return sqlite3_result_null(ctx);
  }
  // The first argument's kind decides the comparison. Texts compare with the case-sensitive
  // QString::compare, and numbers among the later arguments are printed as texto does ("12,5"). A
  // sinal of 1 keeps the greatest and -1 the least; on a tie the earlier value stays.
  if (ehTexto(a[0])) {
    QString melhor = texto(a[0]);
    for (int k = 1; k < n; ++k) {
      const QString t = texto(a[k]);
      if (QString::compare(t, melhor) * sinal > 0) melhor = t;
    }
    return resultadoTexto(ctx, melhor);
  }
  Numero melhor = numero(a[0]);
  for (int k = 1; k < n; ++k) {
    const Numero x = numero(a[k]);
    if (comparar(x, melhor) * sinal > 0) melhor = x;
  }
  resultadoNumero(ctx, melhor);
}
FUNCAO(f_greatest) { CORPO(extremo(ctx, n, a, 1)); }
FUNCAO(f_least) { CORPO(extremo(ctx, n, a, -1)); }

// A value compared with or stored as a number: a text is converted (ORA-01722).
FUNCAO(f_numero) {
  // Only a text is converted; numbers, NULL and blobs pass unchanged.
  CORPO({
    if (!ehTexto(a[0])) return sqlite3_result_value(ctx, a[0]);
    resultadoNumero(ctx, numero(a[0]));
  });
}

// A number compared with or stored as a text, in the session's format ("12,5").
FUNCAO(f_texto) {
  // Only numbers become text, so 12.5 gives "12,5"; everything else passes unchanged.
  CORPO({
    const int tipo = sqlite3_value_type(a[0]);
    if (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    resultadoTexto(ctx, texto(a[0]));
  });
}

// ora_col_numero(value, precision, scale, column): a value stored into NUMBER(p,s).
FUNCAO(f_col_numero) {
  // Precision and scale arrive as integers in a[1] and a[2]. When numeros::ajustarAColuna gives
  // nothing, ORA-01438 names the column from a[3].
  CORPO({
    if (nulo(a[0]) || sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    const auto ajustado = numeros::ajustarAColuna(numero(a[0]), sqlite3_value_int(a[1]), sqlite3_value_int(a[2]));
    if (!ajustado) {
      throw Error(QStringLiteral("ORA-01438: valor maior que a precisão especificada permitida para esta coluna (%1)")
                      .arg(texto(a[3])),
                  {}, 1438);
    }
    resultadoNumero(ctx, *ajustado);
  });
}

// ora_col_texto(value, length, column): a value stored into VARCHAR2(n).
FUNCAO(f_col_texto) {
  // Length is counted in UTF-16 code units (QString::size), not bytes. A text that fits is
  // returned as the original value, and a number as its session text.
  CORPO({
    if (nulo(a[0]) || sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    const QString t = texto(a[0]);
    const qint64 maximo = sqlite3_value_int64(a[1]);
    if (t.size() > maximo) {
      throw Error(QStringLiteral("ORA-12899: valor muito grande para a coluna %1 (real: %2, máximo: %3)")
                      .arg(texto(a[2]))
                      .arg(t.size())
                      .arg(maximo),
                  {}, 12899);
    }
    if (ehTexto(a[0])) return sqlite3_result_value(ctx, a[0]);
    resultadoTexto(ctx, t);
  });
}

// ---------------------------------------------------------------- SUM and AVG

// The running total of a group or a window: exact while every value is whole, then
// normalised at every step, so that a shift's weights add up as the server adds them.
struct Soma {
  // sqlite3_aggregate_context zero-fills its memory when it first allocates it, so iniciada reads
  // false until soma sets up linhas and total. linhas counts the non-NULL rows currently in the
  // group or frame.
  bool iniciada;
  qint64 linhas;
  Numero total;
};

Soma* soma(sqlite3_context* ctx, bool criar) {
  // With criar false, no memory is allocated, and the call returns null when no row ever reached
  // the step. Callers turn that into a NULL result.
  auto* s = static_cast<Soma*>(sqlite3_aggregate_context(ctx, criar ? static_cast<int>(sizeof(Soma)) : 0));
  if (s && !s->iniciada) {
    s->iniciada = true;
    s->linhas = 0;
    s->total = Numero::deInteiro(0);
  }
  return s;
}

void acumular(sqlite3_context* ctx, sqlite3_value** a, bool entra) {
  // NULL rows neither add to the total nor count, and they are checked before CORPO. entra is
  // false when the window removes a row, which subtracts the value and decrements linhas.
  if (nulo(a[0])) return;
  CORPO({
    Soma* s = soma(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    const Numero v = numero(a[0]);
    s->total = entra ? numeros::somar(s->total, v) : numeros::subtrair(s->total, v);
    s->linhas += entra ? 1 : -1;
  });
}

void somaPasso(sqlite3_context* ctx, int, sqlite3_value** a) { acumular(ctx, a, true); }
void somaSai(sqlite3_context* ctx, int, sqlite3_value** a) { acumular(ctx, a, false); }

void somaValor(sqlite3_context* ctx) {
  Soma* s = soma(ctx, false);
  // With no counted row, even when only NULLs were seen, the result is NULL.
  if (!s || s->linhas == 0) return sqlite3_result_null(ctx);
  resultadoNumero(ctx, s->total);
}

void mediaValor(sqlite3_context* ctx) {
  Soma* s = soma(ctx, false);
  if (!s || s->linhas == 0) return sqlite3_result_null(ctx);
  // The division runs inside CORPO, so a failure in numeros::dividir becomes the statement's
  // error.
  CORPO(resultadoNumero(ctx, numeros::dividir(s->total, Numero::deInteiro(s->linhas))));
}

}  // namespace

void registrarNumeros(sqlite3* db, ConexaoEmbutida* c) {
  // ora_soma and ora_produto register the same body; only the operator string passed as the first
  // argument decides what they do.
  static const Definicao defs[] = {
      {"ora_mais", 2, f_mais, true},        {"ora_menos", 2, f_menos, true},
      {"ora_soma", -1, f_soma, true},       {"ora_produto", -1, f_soma, true},
      {"ora_vezes", 2, f_vezes, true},      {"ora_div", 2, f_div, true},
      {"ora_mod", 2, f_mod, true},          {"ora_round", -1, f_round, true},
      {"ora_trunc", -1, f_trunc, true},     {"ora_ceil", 1, f_ceil, true},
      {"ora_floor", 1, f_floor, true},      {"ora_abs", 1, f_abs, true},
      {"ora_sign", 1, f_sign, true},        {"ora_power", 2, f_power, true},
      {"ora_sqrt", 1, f_sqrt, true},        {"ora_exp", 1, f_exp, true},
      {"ora_ln", 1, f_ln, true},            {"ora_greatest", -1, f_greatest, true},
      {"ora_least", -1, f_least, true},     {"ora_numero", 1, f_numero, true},
      {"ora_texto", 1, f_texto, true},      {"ora_col_numero", 4, f_col_numero, true},
      {"ora_col_texto", 3, f_col_texto, true},
  };
  registrar(db, c, defs, std::size(defs));
  const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
  // somaValor and mediaValor serve as both xFinal and xValue, with somaPasso as xStep and somaSai
  // as xInverse. No user data is passed, because these callbacks never read the connection.
  sqlite3_create_window_function(db, "ora_sum", 1, flags, nullptr, somaPasso, somaValor, somaValor, somaSai, nullptr);
  sqlite3_create_window_function(db, "ora_avg", 1, flags, nullptr, somaPasso, mediaValor, mediaValor, somaSai, nullptr);
}

}  // namespace db::embutido::apoio
