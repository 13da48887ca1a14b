/*
 * Converts between QDate/QDateTime, day counts from 1899-12-30 with the time as the fraction, and
 * the session's text forms. deDias undoes paraDias, rounding to the nearest second, and paraTexto
 * and deTexto sit on top of the two, so text always passes through the day count.
 */
#include "Datas.h"

#include <QRegularExpression>
#include <cmath>

namespace db::datas {

namespace {
// Day zero: 1.0 is 1899-12-31 and -1.0 is 1899-12-29.
const QDate kEpoca(1899, 12, 30);
constexpr double kSegundosDia = 86400.0;
}  // namespace

double paraDias(const QDate& data) { return static_cast<double>(kEpoca.daysTo(data)); }

double paraDias(const QDateTime& dataHora) {
  const double dia = paraDias(dataHora.date());
  // Milliseconds are dropped, not rounded: 12:00:00.900 gives 43200 seconds, so a day fraction of
  // 0.5.
  const int segundos = dataHora.time().msecsSinceStartOfDay() / 1000;
  return dia + segundos / kSegundosDia;
}

QDateTime deDias(double dias) {
  // Beyond the years 1 to 9999 there is no date (and no QDate to hold it).
  if (!(dias >= -693594.0 && dias < 2958466.0)) return {};
  // Dates are kept to the second, as the server's DATE; round so that a value that went
  // through arithmetic (23:59:59.99999) does not show one second early.
  double dia = std::floor(dias);
  // The fraction is always in [0, 1) after floor, even for negative days: -0.25 gives day -1 and
  // 0.75 of it, 1899-12-29 18:00:00.
  long long segundos = std::llround((dias - dia) * kSegundosDia);
  // Rounding can reach a whole day: 0.9999999 × 86400 rounds to 86400, which becomes the next day
  // at 00:00:00 instead of an invalid 24:00:00.
  if (segundos >= 86400) {
    dia += 1;
    segundos -= 86400;
  }
  return QDateTime(kEpoca.addDays(static_cast<qint64>(dia)), QTime(0, 0).addSecs(static_cast<int>(segundos)));
}

QString paraTexto(double dias) {
  const QDateTime dh = deDias(dias);
  // Only an exact midnight omits the time; 1.5 prints "31/12/1899 12:00:00".
  if (dh.time() == QTime(0, 0)) return dh.toString(QStringLiteral("dd/MM/yyyy"));
  return dh.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

std::optional<double> deTexto(const QString& texto) {
  static const QRegularExpression br(
      QStringLiteral(R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2,4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  static const QRegularExpression iso(
      QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?\s*$)"));
  int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
  // The day-first form is tried first; "2024-03-05" fails it because its first number has more
  // than two digits, and falls through to the ISO form.
  if (auto r = br.match(texto); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
    a = r.captured(3).toInt();
    // Only two-digit years move into the 2000s ("05/03/24" is 2024); a three-digit year is taken
    // as written.
    if (r.captured(3).size() == 2) a += 2000;
    h = r.captured(4).toInt();
    mi = r.captured(5).toInt();
    s = r.captured(6).toInt();
  } else if (auto r2 = iso.match(texto); r2.hasMatch()) {
    a = r2.captured(1).toInt();
    m = r2.captured(2).toInt();
    d = r2.captured(3).toInt();
    // Absent time groups capture empty text, which toInt turns into 0, so a bare date means
    // midnight.
    h = r2.captured(4).toInt();
    mi = r2.captured(5).toInt();
    s = r2.captured(6).toInt();
  } else {
    return std::nullopt;
  }
  const QDate data(a, m, d);
  const QTime hora(h, mi, s);
  // Out-of-range parts such as 31/02 or 25:00 are rejected here, not by the patterns.
  if (!data.isValid() || !hora.isValid()) return std::nullopt;
  return paraDias(QDateTime(data, hora));
}

}  // namespace db::datas
