// Dates and the conversions between numbers, dates and texts, with the server's format
// models (TO_CHAR, TO_DATE, TO_NUMBER) and its month arithmetic.
#include "../Datas.h"
#include "ConexaoEmbutida.h"
#include "FormatosOracle.h"
#include "FuncoesApoio.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace db::embutido::apoio {

namespace {

using formatos::SeparadoresNumero;

// The NLS text sits at position indice, which is 2 for TO_CHAR and TO_NUMBER; when it is absent or
// NULL, the default comma and dot apply.
SeparadoresNumero separadoresDe(int n, sqlite3_value** a, int indice) {
  return n > indice && !nulo(a[indice]) ? formatos::separadores(texto(a[indice])) : SeparadoresNumero{};
}

QDateTime dataHora(sqlite3_value* v) { return datas::deDias(data(v)); }

// Text comes back as it is, with empty text becoming NULL. With no model, an integer prints
// plainly and a real prints through numeroParaTexto with the third argument's separators. A model
// that modeloDeData calls a date formats the argument as days; any other model formats it as a
// number.
FUNCAO(f_to_char) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (ehTexto(a[0])) return resultadoTexto(ctx, texto(a[0]));
    const SeparadoresNumero sep = separadoresDe(n, a, 2);
    if (n < 2 || nulo(a[1])) {
      if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return resultadoTexto(ctx, texto(a[0]));
      return resultadoTexto(ctx, formatos::numeroParaTexto(sqlite3_value_double(a[0]), sep));
    }
    const QString modelo = texto(a[1]);
    if (formatos::modeloDeData(modelo)) return resultadoTexto(ctx, formatos::dataComModelo(data(a[0]), modelo));
    resultadoTexto(ctx, formatos::numeroComModelo(real(a[0]), modelo, sep));
  });
}

FUNCAO(f_to_char_data) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const double d = data(a[0]);
    if (n < 2 || nulo(a[1])) return resultadoTexto(ctx, datas::paraTexto(d));
    resultadoTexto(ctx, formatos::dataComModelo(d, texto(a[1])));
  });
}

// Non-text values pass through, since numbers are already days, and without a model data() reads
// the session format. With a model, textoParaData takes missing parts from the connection's
// agora(), which is why ora_to_date is registered as not pure. A text that fails gets its error
// code from erroDeData.
FUNCAO(f_to_date) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (!ehTexto(a[0])) return sqlite3_result_value(ctx, a[0]);
    const QString t = texto(a[0]);
    if (n < 2 || nulo(a[1])) return resultadoReal(ctx, data(a[0]));
    if (auto d = formatos::textoParaData(t, texto(a[1]), conexao(ctx)->agora())) return resultadoReal(ctx, *d);
    erroDeData(t);
  });
}

FUNCAO(f_to_number) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (!ehTexto(a[0])) return sqlite3_result_value(ctx, a[0]);
    const SeparadoresNumero sep = separadoresDe(n, a, 2);
    const QString t = texto(a[0]);
    auto v = numeros::deTexto(t, sep.decimal, sep.grupo);
    if (!v) throw Error(QStringLiteral("ORA-01722: número inválido ('%1')").arg(t), {}, 1722);
    resultadoNumero(ctx, *v);
  });
}

// A value compared with or written into a DATE: a text in the session's format.
FUNCAO(f_data) {
  // NULL and blobs go back unchanged. Numbers are checked against the date range by data() and
  // written back, a whole one as an integer; text is converted or raises its date error.
  CORPO({
    if (nulo(a[0]) || sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    resultadoReal(ctx, data(a[0]));
  });
}

// Truncates toward zero and clamps to ±120000 before the int cast: 1.9 gives 1, and -1.9 gives -1.
int meses(sqlite3_value* v) { return static_cast<int>(std::clamp(std::trunc(real(v)), -120000.0, 120000.0)); }

// QDate::addMonths already clamps a day past the new month's end, so 31 January plus one month
// lands on the last day of February. The last-day check also moves 28 February of a common year
// plus one month to 31 March. The time of day is kept in both cases.
FUNCAO(f_add_months) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const QDateTime dh = dataHora(a[0]);
    QDate nova = dh.date().addMonths(meses(a[1]));
    // The last day of a month goes to the last day of the new month.
    if (dh.date().day() == dh.date().daysInMonth()) nova = QDate(nova.year(), nova.month(), nova.daysInMonth());
    resultadoReal(ctx, datas::paraDias(QDateTime(nova, dh.time())));
  });
}

// Keeps the year, month and time of day, replacing only the day.
FUNCAO(f_last_day) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const QDateTime dh = dataHora(a[0]);
    const QDate d(dh.date().year(), dh.date().month(), dh.date().daysInMonth());
    resultadoReal(ctx, datas::paraDias(QDateTime(d, dh.time())));
  });
}

// Whole months when both days are the same day of the month or both the last day of
// their months; otherwise the rest counts in 31-day months, times of day included.
FUNCAO(f_months_between) {
  // Equal days of the month ignore the time. Otherwise, 16 January against 1 January at the same
  // time gives 0 whole months plus 15 days over 31, about 0.4839. Integer division by 1000 drops
  // milliseconds.
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const QDateTime x = dataHora(a[0]);
    const QDateTime y = dataHora(a[1]);
    const QDate dx = x.date();
    const QDate dy = y.date();
    const qint64 inteiros = (dx.year() - dy.year()) * 12LL + (dx.month() - dy.month());
    const bool ultimos = dx.day() == dx.daysInMonth() && dy.day() == dy.daysInMonth();
    if (dx.day() == dy.day() || ultimos) return resultadoNumero(ctx, numeros::Numero::deInteiro(inteiros));
    const double segundosX = dx.day() * 86400.0 + x.time().msecsSinceStartOfDay() / 1000;
    const double segundosY = dy.day() * 86400.0 + y.time().msecsSinceStartOfDay() / 1000;
    resultadoReal(ctx, numeros::normalizar(static_cast<double>(inteiros) + (segundosX - segundosY) / (31.0 * 86400.0)));
  });
}

}  // namespace

// Only ora_to_date is not pure, because it reads the connection's clock; -1 accepts any number of
// arguments.
void registrarDatas(sqlite3* db, ConexaoEmbutida* c) {
  static const Definicao defs[] = {
      {"ora_to_char", -1, f_to_char, true},       {"ora_to_char_data", -1, f_to_char_data, true},
      {"ora_to_date", -1, f_to_date, false},      {"ora_to_number", -1, f_to_number, true},
      {"ora_data", 1, f_data, true},              {"ora_add_months", 2, f_add_months, true},
      {"ora_last_day", 1, f_last_day, true},      {"ora_months_between", 2, f_months_between, true},
  };
  registrar(db, c, defs, std::size(defs));
}

}  // namespace db::embutido::apoio
