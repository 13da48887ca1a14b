#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {

// The ERP's dates travel as days since 1899-12-30 with the time of day as the fraction,
// so that "date + 1", "date - date" and TRUNC(date) mean on the embedded engine what they
// mean on the plant's server. Dates carry no time zone (as the server's DATE type).
namespace datas {

double paraDias(const QDateTime& dataHora);
double paraDias(const QDate& data);
QDateTime deDias(double dias);

// Text in the session's format: "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when there is a time.
QString paraTexto(double dias);
// Reads "dd/mm/yyyy[ hh:mm[:ss]]", "yyyy-mm-dd[ hh:mm:ss]" or ISO "yyyy-mm-ddThh:mm:ss".
std::optional<double> deTexto(const QString& texto);

}  // namespace datas
}  // namespace db
