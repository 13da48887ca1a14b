#pragma once

#include "Tipo.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class Query;

// A column of a query, read from (and, while editing, written to) the current row.
// Conversions follow the plant's desktop: decimal comma, "dd/mm/yyyy", null as "" or 0.
class Field {
 public:
  Field(Query* query, int indice, QString nome, Tipo tipo);

  const QString& fieldName() const { return nome_; }
  Tipo dataType() const { return tipo_; }
  int index() const { return indice_; }

  bool isNull() const;
  QVariant value() const;  // dates as QDateTime, numbers as qlonglong/double, texts as QString
  QVariant oldValue() const;
  QString oldAsString() const;  // the value as read, converted as asString() converts
  QString asString() const;
  double asFloat() const;
  qint64 asInteger() const;
  QDateTime asDateTime() const;
  QByteArray asBytes() const;
  // The value as a grid shows it, through displayFormat for numbers and dates.
  QString displayText() const;

  void setValue(const QVariant& valor);
  void setAsString(const QString& valor);
  void setAsFloat(double valor);
  void setAsInteger(qint64 valor);
  void setAsDateTime(const QDateTime& valor);
  void clear();

  QString displayFormat;
  QString displayLabel;
  bool readOnly = false;
  bool visible = true;

  // The raw value of the current row (dates as days).
  const QVariant& bruto() const;

 private:
  friend class Query;
  void gravar(const QVariant& bruto);
  const QVariant& brutoAntigo() const;

  Query* query_;
  int indice_;
  QString nome_;
  Tipo tipo_;
};

// A raw value (dates as days) as a grid shows it, through a display format.
QString textoDeExibicao(const QVariant& bruto, Tipo tipo, const QString& displayFormat);

// A named parameter of a query's statement.
class Param {
 public:
  explicit Param(QString nome = {}) : nome_(std::move(nome)) {}

  const QString& name() const { return nome_; }
  const QVariant& value() const { return valor_; }
  bool isNull() const { return !valor_.isValid() || valor_.isNull(); }
  Tipo dataType() const { return tipo_; }

  void setValue(const QVariant& v);
  void setAsString(const QString& v) { valor_ = v; tipo_ = Tipo::Texto; }
  void setAsInteger(qint64 v) { valor_ = QVariant(static_cast<qlonglong>(v)); tipo_ = Tipo::Numero; }
  void setAsFloat(double v) { valor_ = v; tipo_ = Tipo::Numero; }
  void setAsDateTime(const QDateTime& v) { valor_ = v; tipo_ = Tipo::Data; }
  void setDataType(Tipo t) { tipo_ = t; }
  void clear() { valor_ = QVariant(); }
  QString asString() const { return valor_.toString(); }
  qint64 asInteger() const { return valor_.toLongLong(); }

 private:
  QString nome_;
  QVariant valor_;
  Tipo tipo_ = Tipo::Desconhecido;
};

// The statements that store a cached query's changes: each is SQL as lines, with
// ":FIELD" for a field's new value and ":OLD_FIELD" for the value it was read with.
// An empty statement stores nothing (an in-memory list).
struct UpdateSql {
  QStringList modifySql;
  QStringList insertSql;
  QStringList deleteSql;
};

}  // namespace db
