/*
 * Arithmetic on Numero values that hold either a 64-bit integer or a double. Each operation first
 * tries an exact integer path guarded by overflow builtins. Otherwise it works in doubles, rounds
 * the result to 15 significant digits with normalizar and turns it back into an integer when it is
 * whole. Rounding and truncation to a number of decimals work on the decimal digits that digitos
 * reads from the shortest text of a double, so they follow the digits a person sees.
 * ajustarAColuna and deTexto apply these results to column limits and to typed text.
 */
#include "Numeros.h"

#include "../Error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace db::embutido::numeros {

namespace {

// Powers of ten up to 10^22 are exact as doubles, so scaling by them rounds only once.
constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^18 is the largest power of ten a qint64 holds.
constexpr qint64 kPotenciasInteiras[] = {1LL,
                                         10LL,
                                         100LL,
                                         1000LL,
                                         10000LL,
                                         100000LL,
                                         1000000LL,
                                         10000000LL,
                                         100000000LL,
                                         1000000000LL,
                                         10000000000LL,
                                         100000000000LL,
                                         1000000000000LL,
                                         10000000000000LL,
                                         100000000000000LL,
                                         1000000000000000LL,
                                         10000000000000000LL,
                                         100000000000000000LL,
                                         1000000000000000000LL};

// M × 10^-casas as the nearest double (M exact below 2^53, the division correctly rounded).
double escalar(qint64 m, int casas) {
  if (casas >= 0 && casas <= 22) return static_cast<double>(m) / kPotencias[casas];
  if (casas < 0 && casas >= -22) return static_cast<double>(m) * kPotencias[-casas];
  char texto[48];
  // Beyond 10^22 the number is written as text and strtod rounds it once; for example, m 5 with
  // casas -30 becomes 5E30.
  std::snprintf(texto, sizeof texto, "%lldE%d", static_cast<long long>(m), -casas);
  return std::strtod(texto, nullptr);
}

Numero comSinal(const Numero& n, bool negativo) {
  if (!negativo) return n;
  return n.inteiro ? Numero::deInteiro(-n.i) : Numero::deReal(-n.d);
}

// Keeps the digits of |x| down to `casas` decimals; `arredonda` adds one unit when the
// first dropped digit is 5 or more (half away from zero, the sign applied after).
Numero cortar(double x, int casas, bool arredonda) {
  if (!std::isfinite(x) || x == 0) return Numero::deReal(x);
  // x equals 0.D × 10^expoente, where D is the digit string g.d.
  const Digitos g = digitos(x);
  const int manter = g.expoente + casas;  // digits of D that stay
  // When the kept digits cover all of D, nothing is dropped and x is returned as it is.
  if (manter >= g.d.size()) return Numero::deReal(x);
  qint64 m = 0;
  for (int k = 0; k < manter; ++k) m = m * 10 + (g.d[k] - '0');
  // For example, 2.345 to 2 decimals has D 2345 and expoente 1, so manter is 3 and m is 234; the
  // dropped 5 makes 235, which scales to 2.35. For 0.6 to 0 decimals manter is 0, so only this
  // check runs and gives 1.
  if (arredonda && manter >= 0 && g.d[manter] >= '5') ++m;
  // A negative manter means every digit lies below the kept place, so the result is 0.
  if (manter < 0) m = 0;
  if (m == 0) return Numero::deInteiro(0);
  // With no decimals kept, the result is built exactly as m × 10^-casas when that cannot overflow:
  // 1234.5 to -2 keeps m 12 and gives 1200.
  if (casas <= 0 && -casas <= 18 && m <= std::numeric_limits<qint64>::max() / kPotenciasInteiras[-casas]) {
    return comSinal(Numero::deInteiro(m * kPotenciasInteiras[-casas]), g.negativo);
  }
  return comSinal(inteiroSePuder(escalar(m, casas)), g.negativo);
}

Numero cortarInteiro(qint64 i, int casas, bool arredonda) {
  if (casas >= 0) return Numero::deInteiro(i);
  if (-casas > 18) {
    // 10^19 and beyond: only a rounding of the largest integers reaches one unit.
    const double p = std::pow(10.0, -casas);
    const double v = arredonda ? std::round(static_cast<double>(i) / p) * p : 0.0;
    return inteiroSePuder(v);
  }
  const qint64 p = kPotenciasInteiras[-casas];
  qint64 q = i / p;
  const qint64 r = i % p;
  // Rounds half away from zero by comparing the remainder with the distance to the next multiple.
  // For 1250 to -2, q is 12 and r is 50, and 50 >= 50, so the result is 1300; -1250 gives -1300.
  if (arredonda && (r >= 0 ? r : -r) >= p - (r >= 0 ? r : -r)) q += i < 0 ? -1 : 1;
  qint64 v = 0;
  // A result past the qint64 range falls back to a double.
  if (__builtin_mul_overflow(q, p, &v)) return Numero::deReal(static_cast<double>(q) * static_cast<double>(p));
  return Numero::deInteiro(v);
}

}  // namespace

double normalizar(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  const double a = std::fabs(x);
  const int e = static_cast<int>(std::floor(std::log10(a)));
  const int k = 14 - e;  // decimals that keep 15 significant digits
  // For example, 0.1 + 0.2 gives 0.30000000000000004; e is -1 and k is 15, so a × 10^15 rounds to
  // 3 × 10^14 and the result is 0.3.
  if (k >= 0 && k <= 22) return std::copysign(std::round(a * kPotencias[k]) / kPotencias[k], x);
  if (k < 0 && k >= -22) return std::copysign(std::round(a / kPotencias[-k]) * kPotencias[-k], x);
  char texto[40];
  // Outside that range, the %.14e text keeps 15 significant digits and strtod reads it back.
  std::snprintf(texto, sizeof texto, "%.14e", x);
  return std::strtod(texto, nullptr);
}

Numero inteiroSePuder(double x) {
  // The bounds stay inside the qint64 range, so the cast is defined.
  if (std::isfinite(x) && x == std::trunc(x) && x > -9.2e18 && x < 9.2e18) return Numero::deInteiro(static_cast<qint64>(x));
  return Numero::deReal(x);
}

Numero somar(const Numero& a, const Numero& b) {
  qint64 r = 0;
  if (a.inteiro && b.inteiro && !__builtin_add_overflow(a.i, b.i, &r)) return Numero::deInteiro(r);
  return inteiroSePuder(normalizar(a.real() + b.real()));
}

Numero subtrair(const Numero& a, const Numero& b) {
  qint64 r = 0;
  if (a.inteiro && b.inteiro && !__builtin_sub_overflow(a.i, b.i, &r)) return Numero::deInteiro(r);
  return inteiroSePuder(normalizar(a.real() - b.real()));
}

Numero multiplicar(const Numero& a, const Numero& b) {
  qint64 r = 0;
  if (a.inteiro && b.inteiro && !__builtin_mul_overflow(a.i, b.i, &r)) return Numero::deInteiro(r);
  return inteiroSePuder(normalizar(a.real() * b.real()));
}

Numero dividir(const Numero& a, const Numero& b) {
  if (b.zero()) throw Error(QStringLiteral("ORA-01476: o divisor é igual a zero"), {}, 1476);
  // INT64_MIN / -1 would overflow, and a remainder means the quotient is not whole; both cases go
  // to doubles. So 7 / 2 gives 3.5, while 6 / 3 stays the integer 2.
  if (a.inteiro && b.inteiro && !(a.i == std::numeric_limits<qint64>::min() && b.i == -1) && a.i % b.i == 0) {
    return Numero::deInteiro(a.i / b.i);
  }
  return inteiroSePuder(normalizar(a.real() / b.real()));
}

Numero resto(const Numero& a, const Numero& b) {
  // A zero divisor returns the dividend unchanged instead of throwing.
  if (b.zero()) return a;
  // A divisor of -1 always leaves 0, which also avoids the overflow of INT64_MIN % -1.
  if (a.inteiro && b.inteiro) return Numero::deInteiro(b.i == -1 ? 0 : a.i % b.i);
  // The quotient is truncated toward zero, so the remainder takes the dividend's sign: 7.5 mod -2
  // gives 7.5 - (-2)(-3) = 1.5.
  const double q = std::trunc(normalizar(a.real() / b.real()));
  return inteiroSePuder(normalizar(a.real() - b.real() * q));
}

Numero arredondar(const Numero& x, int casas) {
  return x.inteiro ? cortarInteiro(x.i, casas, true) : cortar(x.d, casas, true);
}

Numero truncar(const Numero& x, int casas) {
  return x.inteiro ? cortarInteiro(x.i, casas, false) : cortar(x.d, casas, false);
}

std::optional<Numero> ajustarAColuna(const Numero& x, int precisao, int escala) {
  const Numero r = arredondar(x, escala);
  // inteiros is how many digits may stand before the decimal point. For example, precision 5 and
  // scale 2 allow magnitudes below 1000, so 999.995 rounds to 1000 and is rejected.
  const int inteiros = precisao - escala;
  if (r.inteiro) {
    // Nineteen or more integer digits accept any qint64.
    if (inteiros >= 19) return r;
    // When no integer digits are allowed, only zero fits an integer result.
    if (inteiros <= 0) return r.i == 0 ? std::optional<Numero>(r) : std::nullopt;
    const qint64 limite = kPotenciasInteiras[inteiros];
    return (r.i < limite && r.i > -limite) ? std::optional<Numero>(r) : std::nullopt;
  }
  if (!std::isfinite(r.d) || std::fabs(r.d) >= std::pow(10.0, inteiros)) return std::nullopt;
  return r;
}

std::optional<Numero> deTexto(const QString& textoOriginal, QChar decimal, QChar grupo) {
  QString t = textoOriginal.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Whole numbers stay exact, whatever their size within 64 bits.
  bool soDigitos = true;
  // Checks whether the text after an optional sign is only digits; the next line rejects a sign
  // alone.
  for (qsizetype k = (t[0] == u'-' || t[0] == u'+') ? 1 : 0; k < t.size() && soDigitos; ++k) soDigitos = t[k].isDigit();
  if (soDigitos && t.size() > ((t[0] == u'-' || t[0] == u'+') ? 1 : 0)) {
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A whole number beyond 64 bits fails toLongLong and goes on through the decimal path as a
    // double.
    if (ok) return Numero::deInteiro(v);
  }
  // With decimal ',' and grupo '.', '1.234,56' becomes '1234.56'. Otherwise a single dot is the
  // decimal point and commas are grouping, as in '1,234.5'. Several dots are taken as grouping, so
  // '1.234.567' becomes 1234567.
  if (t.contains(decimal) && decimal != u'.') {
    t.remove(grupo);
    t.replace(decimal, u'.');
  } else if (t.count(u'.') == 1 || !t.contains(u'.')) {
    t.remove(u',');
  } else {
    t.remove(u'.');
  }
  // Only what a person writes as a number: no "inf", "nan" or hexadecimal.
  for (QChar c : t) {
    if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E') return std::nullopt;
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return inteiroSePuder(v);
}

Digitos digitos(double x) {
  char texto[64];
  // to_chars without a precision writes the shortest digits that read back as the same double, for
  // example 1234.5 as 1.2345e+03; one byte is left for the terminator.
  const auto r = std::to_chars(texto, texto + sizeof texto - 1, std::fabs(x), std::chars_format::scientific);
  *r.ptr = '\0';  // the exponent is read up to here
  Digitos g{QByteArray(), 0, std::signbit(x)};
  const char* p = texto;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') g.d.append(*p);
  }
  const int expoente = p < r.ptr ? std::atoi(p + 1) : 0;
  while (g.d.size() > 1 && g.d.endsWith('0')) g.d.chop(1);
  g.expoente = expoente + 1;
  return g;
}

}  // namespace db::embutido::numeros
