#include "NumeroRegional.h"

#include <QRegularExpression>

std::optional<double> lerNumeroRegional(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+(,\d*)?|,\d+)$)"));
  QString t = texto.trimmed();
  if (!numero.match(t).hasMatch()) return std::nullopt;
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}
