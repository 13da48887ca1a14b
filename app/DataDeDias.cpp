/*
 * Splits an ERP day count into calendar and clock fields, then writes them as text with
 * hand-placed digits. The constructor does all the arithmetic once; iso and sessao only format the
 * stored fields.
 */
#include "DataDeDias.h"

#include <QDate>
#include <cmath>

DataDeDias::DataDeDias(double dias) {
  // Rounded to the second as the server's DATE, so that 23:59:59.99999 is not a second early.
  double inteiro = std::floor(dias);
  long long resto = std::llround((dias - inteiro) * 86400.0);
  // A fraction that rounds up to a whole day moves to the next date. For example, 0.999999999 day
  // rounds to 86400 s and becomes 00:00:00 of the following day.
  if (resto >= 86400) {
    inteiro += 1;
    resto -= 86400;
  }
  QDate(1899, 12, 30).addDays(static_cast<qint64>(inteiro)).getDate(&ano, &mes, &dia);
  horas = static_cast<int>(resto / 3600);
  minutos = static_cast<int>(resto / 60 % 60);
  segundos = static_cast<int>(resto % 60);
}

namespace {

// Two or four digits, without printf: a large dump formats hundreds of thousands of dates.
void digitos(char*& p, int valor, int casas) {
  // Digits are written from the right, padding with zeros: 7 with casas 2 gives "07".
  for (int k = casas - 1; k >= 0; --k) {
    p[k] = static_cast<char>('0' + valor % 10);
    valor /= 10;
  }
  p += casas;
}

}  // namespace

QByteArray DataDeDias::iso() const {
  // Years outside 1 to 9999 do not fit four digits and are written as plain numbers, without the
  // time.
  if (ano < 1 || ano > 9999) return QByteArray::number(ano) + '-' + QByteArray::number(mes) + '-' + QByteArray::number(dia);
  char t[20];
  char* p = t;
  digitos(p, ano, 4);
  *p++ = '-';
  digitos(p, mes, 2);
  *p++ = '-';
  digitos(p, dia, 2);
  *p++ = ' ';
  digitos(p, horas, 2);
  *p++ = ':';
  digitos(p, minutos, 2);
  *p++ = ':';
  digitos(p, segundos, 2);
  return QByteArray(t, p - t);
}

QByteArray DataDeDias::sessao() const {
  if (ano < 1 || ano > 9999) return QByteArray::number(dia) + '/' + QByteArray::number(mes) + '/' + QByteArray::number(ano);
  char t[20];
  char* p = t;
  digitos(p, dia, 2);
  *p++ = '/';
  digitos(p, mes, 2);
  *p++ = '/';
  digitos(p, ano, 4);
  if (temHora()) {
    *p++ = ' ';
    digitos(p, horas, 2);
    *p++ = ':';
    digitos(p, minutos, 2);
    *p++ = ':';
    digitos(p, segundos, 2);
  }
  return QByteArray(t, p - t);
}
