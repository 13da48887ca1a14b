#pragma once

#include <QString>
#include <optional>

// The server's conversions between numbers, dates and text, with its format models, as
// the plant's statements and stored label layouts use them.
namespace db::embutido::formatos {

// Separators of the session (NLS_NUMERIC_CHARACTERS): decimal comma, thousands dot.
struct SeparadoresNumero {
  QChar decimal = u',';
  QChar grupo = u'.';
};
// Reads "NLS_NUMERIC_CHARACTERS=',.'" (the third argument of TO_CHAR / TO_NUMBER).
SeparadoresNumero separadores(const QString& nls);

// A number as text without a model: the shortest exact form, with the session's
// decimal separator ("12,5", "2", "-0,25").
QString numeroParaTexto(double valor, const SeparadoresNumero& sep = {});
// TO_CHAR(n, model): 9 0 . , D G FM S MI; "####" when it does not fit; any other element
// is the server's ORA-01481.
QString numeroComModelo(double valor, const QString& modelo, const SeparadoresNumero& sep = {});
// TO_NUMBER(text[, model]): accepts the session's and the plain decimal separator.
std::optional<double> textoParaNumero(const QString& texto, const SeparadoresNumero& sep = {});

bool modeloDeData(const QString& modelo);
// TO_CHAR(date, model): YYYY YY RR MM MON MONTH DD D DY DAY HH24 HH12 HH MI SS AM FM "text"
// and punctuation; any other element is the server's ORA-01821 (as in TO_DATE).
QString dataComModelo(double dias, const QString& modelo);
// TO_DATE(text, model): separators are lenient, missing parts default as on the server
// (year and month of today, day 1, midnight). nullopt when the text does not fit.
std::optional<double> textoParaData(const QString& texto, const QString& modelo, double hoje);

}  // namespace db::embutido::formatos
