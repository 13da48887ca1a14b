#pragma once

#include <QString>
#include <QVariant>

// Numbers and dates as the plant's Brazilian desktop showed them: decimal comma,
// thousands dot, "dd/mm/yyyy". A display format such as ",0.000", "000" or "#,##0.00"
// means what it meant there (sections separated by ";" for positive, negative, zero).
namespace db::formato {

QString numero(double valor, const QString& formato);
// A number without a format: the shortest exact form with a decimal comma ("12,5").
QString numero(double valor);
// Reads a number typed or stored as text: "1.234,5", "12,5" or "12.5".
bool lerNumero(const QString& texto, double* valor);

}  // namespace db::formato
