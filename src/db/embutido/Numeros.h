#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// NUMBER as the ERP's server computes it, on the engine's two kinds of value: a 64-bit
// integer (keys, counts, quantities) kept exact, and a binary double for everything with
// decimals, brought back after every arithmetic step to the decimal value a person wrote
// (15 significant digits), so that 12.1 + 13.2 is 25.3 and 0.1 + 0.2 equals 0.3.
namespace db::embutido::numeros {

struct Numero {
  bool inteiro = true;
  qint64 i = 0;
  double d = 0;

  static Numero deInteiro(qint64 v) { return {true, v, 0}; }
  static Numero deReal(double v) { return {false, 0, v}; }
  double real() const { return inteiro ? static_cast<double>(i) : d; }
  bool zero() const { return inteiro ? i == 0 : d == 0; }
};

// The double nearest to x written with 15 significant digits. Infinite and NaN stay.
double normalizar(double x);
// A double that holds a whole value within the 64-bit range becomes an integer.
Numero inteiroSePuder(double x);

// Arithmetic as the server does it: integers exact (a result past the 64-bit range goes
// on as a decimal), decimals normalised. Division by zero is the server's ORA-01476.
Numero somar(const Numero& a, const Numero& b);
Numero subtrair(const Numero& a, const Numero& b);
Numero multiplicar(const Numero& a, const Numero& b);
Numero dividir(const Numero& a, const Numero& b);
Numero resto(const Numero& a, const Numero& b);  // MOD: the sign of the dividend

// ROUND (half away from zero) and TRUNC at `casas` decimals (negative: left of the
// point), worked on the value's decimal digits, never on its binary form.
Numero arredondar(const Numero& x, int casas);
Numero truncar(const Numero& x, int casas);

// A value stored into NUMBER(precisao, escala): rounded to the scale, refused when its
// integer part needs more than precisao - escala digits (nullopt).
std::optional<Numero> ajustarAColuna(const Numero& x, int precisao, int escala);

// A text read as a number: "42" an integer, "12,5" / "12.5" / "1.234,5" / "1e3" a decimal.
std::optional<Numero> deTexto(const QString& texto, QChar decimal = u',', QChar grupo = u'.');

// The shortest decimal digits of a double and where the point goes: x = 0.D × 10^exp10.
struct Digitos {
  QByteArray d;   // significant digits, no leading zeros ("2675")
  int expoente;   // position of the point after the first digit counted from the left
  bool negativo;
};
Digitos digitos(double x);

}  // namespace db::embutido::numeros
