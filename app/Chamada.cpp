/*
 * Reads option values as numbers. A blank text gives the default, and anything unparsable or out
 * of range throws UsoInvalido naming the option and the text given.
 */
#include "Chamada.h"

qint64 Chamada::inteiro(const QString& opcao, qint64 minimo, qint64 maximo, qint64 padrao) const {
  const QString t = texto(opcao).trimmed();
  if (t.isEmpty()) return padrao;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok || v < minimo || v > maximo) {
    throw UsoInvalido(QStringLiteral("--%1 deve ser um número inteiro de %2 a %3: %4").arg(opcao).arg(minimo).arg(maximo).arg(t));
  }
  return v;
}

double Chamada::real(const QString& opcao, double padrao) const {
  const QString t = texto(opcao).trimmed();
  if (t.isEmpty()) return padrao;
  bool ok = false;
  // "2,5" and "2.5" both give 2.5.
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok) throw UsoInvalido(QStringLiteral("--%1 deve ser um número: %2").arg(opcao, t));
  return v;
}
