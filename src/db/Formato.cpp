/*
 * Formats doubles as Brazilian-style text and reads such text back into doubles. numero(valor,
 * formato) splits the format into its ";" sections and picks the negative or zero section when
 * that section exists and is not empty. secao then parses that section's placeholders, rounds the
 * absolute value to the number of decimal places it allows, and assembles the prefix, digits,
 * thousands dots, decimal comma and suffix. Without a format, the one-argument numero gives the
 * shortest plain form, and lerNumero accepts both comma and dot decimals.
 */
#include "Formato.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace db::formato {

// Whole values below 1e15 print as integers (3.0 gives "3"). Others get 15 significant digits,
// switching to 10 fixed decimals if that form has an exponent. Trailing zeros are then trimmed, so
// 12.50 gives "12,5".
QString numero(double valor) {
  if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) return QString::number(static_cast<qint64>(valor));
  QString s = QString::number(valor, 'g', 15);
  if (s.contains(u'e')) s = QString::number(valor, 'f', 10);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  s.replace(u'.', u',');
  return s;
}

namespace {

// Worked example: "#,##0.00" with 1234.5 gives intFmt "###0", fracFmt "00" and milhar set. The
// value rounds to "1234.50", so the result is "1.234,50".
QString secao(double valor, const QString& f) {
  // Placeholders: 0 (digit or zero), # (digit if any), "." decimal point, "," thousands
  // (anywhere before the point); other characters and 'quoted' text are literal.
  QString intFmt, fracFmt, prefixo, sufixo;
  bool milhar = false;
  bool ponto = false;
  bool dentroDigitos = false;
  bool depoisDigitos = false;
  for (qsizetype k = 0; k < f.size(); ++k) {
    const QChar c = f[k];
    if (c == u'\'' || c == u'"') {
      const qsizetype fim = f.indexOf(c, k + 1);
      const QString literal = f.mid(k + 1, (fim < 0 ? f.size() : fim) - k - 1);
      (dentroDigitos || depoisDigitos ? sufixo : prefixo) += literal;
      k = fim < 0 ? f.size() : fim;
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (depoisDigitos) {
        sufixo += c;
        continue;
      }
      dentroDigitos = true;
      (ponto ? fracFmt : intFmt) += c;
    } else if (c == u'.' && !ponto && !depoisDigitos) {
      ponto = true;
      dentroDigitos = true;
    } else if (c == u',' && !ponto && !depoisDigitos) {
      milhar = true;
    } else {
      if (dentroDigitos) depoisDigitos = true;
      (depoisDigitos ? sufixo : prefixo) += c;
    }
  }
  const int casasMin = static_cast<int>(fracFmt.count(u'0'));
  const int casasMax = static_cast<int>(fracFmt.size());
  const double v = std::fabs(valor);
  const double fator = std::pow(10.0, casasMax);
  // The small nudge pushes half-way values stored just below the half upward. 2.675 with two
  // places becomes 2,68 rather than 2,67.
  const double arredondado = std::floor(v * fator + 0.5 + 1e-9 * std::max(1.0, v * fator)) / fator;
  QString texto = QString::number(arredondado, 'f', casasMax);
  QString inteira = texto.section(u'.', 0, 0);
  QString fracao = texto.section(u'.', 1, 1);
  while (fracao.size() > casasMin && fracao.endsWith(u'0')) fracao.chop(1);
  const int minimoInteira = static_cast<int>(intFmt.count(u'0'));
  // With no "0" in the integer part, a zero integer disappears. 0.5 with "#.##" gives ",5".
  if (inteira == u"0" && minimoInteira == 0) inteira.clear();
  while (inteira.size() < minimoInteira) inteira.prepend(u'0');
  if (milhar) {
    // A dot goes every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype k = inteira.size() - 3; k > 0; k -= 3) inteira.insert(k, u'.');
  }
  QString s = prefixo + inteira;
  if (!fracao.isEmpty()) s += u',' + fracao;
  return s + sufixo;
}

}  // namespace

QString numero(double valor, const QString& formato) {
  if (formato.isEmpty()) return numero(valor);
  const QStringList secoes = formato.split(u';');
  // secao formats the absolute value, so a negative section shows no minus sign unless its own
  // literal text supplies one.
  if (valor < 0 && secoes.size() > 1 && !secoes[1].isEmpty()) return secao(valor, secoes[1]);
  if (valor == 0 && secoes.size() > 2 && !secoes[2].isEmpty()) return secao(valor, secoes[2]);
  QString s = secao(valor, secoes[0]);
  // A negative number shown by the positive section keeps its sign unless it rounds to 0.
  if (valor < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")))) s.prepend(u'-');
  return s;
}

// When a comma is present, dots count as thousands separators: "1.234,5" reads as 1234.5. Without
// a comma, a dot is the decimal point, so "1.234" reads as 1.234.
bool lerNumero(const QString& texto, double* valor) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  if (t.contains(u',')) {
    t.remove(u'.');
    t.replace(u',', u'.');
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok && valor) *valor = v;
  return ok;
}

}  // namespace db::formato
