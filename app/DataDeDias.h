#pragma once

#include <QByteArray>

// A date of the ERP (days since 1899-12-30, the time as the fraction, to the second) cut
// into its fields with no time zone involved: a QDateTime in local time asks the system
// for its zone on every value, which dominated the time of a large "db sql".
struct DataDeDias {
  explicit DataDeDias(double dias);

  int ano = 0, mes = 0, dia = 0;
  int horas = 0, minutos = 0, segundos = 0;

  bool temHora() const { return horas || minutos || segundos; }
  QByteArray iso() const;     // "yyyy-MM-dd HH:mm:ss"
  QByteArray sessao() const;  // "dd/MM/yyyy", with " HH:mm:ss" when there is a time
};
