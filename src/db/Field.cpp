/*
 * Reads and writes one column of its query's current row through the query's bruto and gravar,
 * which hold raw values: numbers as qlonglong or double, texts, blobs, and dates as day counts.
 * The value and as... readers convert on the way out; the set... writers normalise on the way in,
 * whole numbers to qlonglong, dates to days, text parsed by the column's type. Old values come
 * from the row's originals when it keeps any, otherwise from its current values. Param only keeps
 * a value and infers its type from it.
 */
#include "Field.h"

#include "Datas.h"
#include "Error.h"
#include "Formato.h"
#include "Query.h"

#include <cmath>

namespace db {

namespace {
const QVariant kNulo;

// An invalid QVariant and a typed null count alike as null.
bool ehNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

double comoNumero(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    double d = 0;
    // Text that formato::lerNumero cannot read counts as 0, not as an error.
    return formato::lerNumero(v.toString(), &d) ? d : 0.0;
  }
  return v.toDouble();
}
}  // namespace

Field::Field(Query* query, int indice, QString nome, Tipo tipo)
    : query_(query), indice_(indice), nome_(std::move(nome)), tipo_(tipo) {}

const QVariant& Field::bruto() const { return query_->bruto(indice_); }

bool Field::isNull() const { return ehNulo(bruto()); }

QVariant Field::value() const {
  const QVariant& v = bruto();
  if (ehNulo(v)) return {};
  // A date column that holds text returns the text itself; a day count becomes a QDateTime, so 1.5
  // gives 1899-12-31 12:00:00.
  if (tipo_ == Tipo::Data && v.typeId() != QMetaType::QString) return datas::deDias(v.toDouble());
  return v;
}

const QVariant& Field::brutoAntigo() const {
  static const QVariant nulo;
  const int linha = query_->recNo();
  // With no current row (negative record number) the old value is null.
  if (linha < 0) return nulo;
  const auto& l = query_->linhas_[static_cast<size_t>(linha)];
  // A row without originals has not been changed, so its current values are its old ones.
  return l.originais.isEmpty() ? l.valores[indice_] : l.originais[indice_];
}

QVariant Field::oldValue() const {
  const QVariant& v = brutoAntigo();
  if (ehNulo(v)) return {};
  if (tipo_ == Tipo::Data && v.typeId() != QMetaType::QString) return datas::deDias(v.toDouble());
  return v;
}

namespace {
// Blobs read as Latin-1; integral values print as digits unless the column is a date, which prints
// through datas::paraTexto; other numbers go through formato::numero.
QString comoTexto(const QVariant& v, Tipo tipo_) {
  if (ehNulo(v)) return {};
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::QByteArray:
      return QString::fromLatin1(v.toByteArray());
    case QMetaType::LongLong:
    case QMetaType::Int:
      if (tipo_ == Tipo::Data) return datas::paraTexto(v.toDouble());
      return QString::number(v.toLongLong());
    default:
      if (tipo_ == Tipo::Data) return datas::paraTexto(v.toDouble());
      return formato::numero(v.toDouble());
  }
}
}  // namespace

QString Field::asString() const { return comoTexto(bruto(), tipo_); }

QString Field::oldAsString() const { return comoTexto(brutoAntigo(), tipo_); }

double Field::asFloat() const {
  const QVariant& v = bruto();
  if (ehNulo(v)) return 0.0;
  // In a date column holding text, the text is parsed as a date and yields its day count, or 0
  // when it cannot be read.
  if (tipo_ == Tipo::Data && v.typeId() == QMetaType::QString) return datas::deTexto(v.toString()).value_or(0.0);
  return comoNumero(v);
}

qint64 Field::asInteger() const {
  const QVariant& v = bruto();
  if (ehNulo(v)) return 0;
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
  // Non-integral values are rounded to the nearest whole number, halves away from zero: 2.5 gives
  // 3 and -2.5 gives -3.
  return std::llround(comoNumero(v));
}

QDateTime Field::asDateTime() const {
  const QVariant& v = bruto();
  if (ehNulo(v)) return {};
  if (v.typeId() == QMetaType::QString) {
    const auto d = datas::deTexto(v.toString());
    // Unlike asFloat, unreadable text here throws rather than yielding 0.
    if (!d) throw Error(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
    return datas::deDias(*d);
  }
  return datas::deDias(v.toDouble());
}

QByteArray Field::asBytes() const {
  const QVariant& v = bruto();
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  // Anything but a blob becomes its asString text in UTF-8; null gives an empty array.
  return asString().toUtf8();
}

QString textoDeExibicao(const QVariant& v, Tipo tipo, const QString& displayFormat) {
  if (ehNulo(v)) return {};
  // Text and blobs ignore displayFormat and show as stored.
  if (v.typeId() == QMetaType::QString) return v.toString();
  if (v.typeId() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray());
  if (tipo == Tipo::Data) {
    if (displayFormat.isEmpty()) return datas::paraTexto(v.toDouble());
    QString f = displayFormat;
    // The order matters: month "mm" must become Qt's "MM" before minute "nn" becomes "mm", or the
    // minutes would turn into months; "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm".
    f.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return datas::deDias(v.toDouble()).toString(f);
  }
  if (!displayFormat.isEmpty()) return formato::numero(v.toDouble(), displayFormat);
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return QString::number(v.toLongLong());
  return formato::numero(v.toDouble());
}

QString Field::displayText() const { return textoDeExibicao(bruto(), tipo_, displayFormat); }

void Field::gravar(const QVariant& bruto) { query_->gravar(indice_, bruto); }

void Field::setValue(const QVariant& valor) {
  // Null clears; a QDate counts from midnight; a bool stores 1 or 0; integers of every width store
  // as qlonglong; doubles, blobs and the rest go unchanged.
  if (ehNulo(valor)) return clear();
  switch (valor.typeId()) {
    case QMetaType::QDateTime:
      return setAsDateTime(valor.toDateTime());
    case QMetaType::QDate:
      return setAsDateTime(valor.toDate().startOfDay());
    case QMetaType::QString:
      return setAsString(valor.toString());
    case QMetaType::Bool:
      return gravar(QVariant(static_cast<qlonglong>(valor.toBool() ? 1 : 0)));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return gravar(QVariant(valor.toLongLong()));
    default:
      return gravar(valor);
  }
}

void Field::setAsString(const QString& valor) {
  // An empty string clears the field instead of storing "".
  if (valor.isEmpty()) return clear();
  switch (tipo_) {
    case Tipo::Numero: {
      double d = 0;
      // Numeric columns parse the text and go through setAsFloat, so "3" is stored as the integer
      // 3.
      if (!formato::lerNumero(valor, &d)) throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(valor));
      return setAsFloat(d);
    }
    case Tipo::Data: {
      const auto d = datas::deTexto(valor);
      if (!d) throw Error(QStringLiteral("'%1' não é uma data válida").arg(valor));
      // Date columns store the parsed day count, not the text.
      return gravar(*d);
    }
    default:
      return gravar(valor);
  }
}

void Field::setAsFloat(double valor) {
  // Whole values below 9e15 in magnitude are stored as qlonglong (3.0 becomes 3); fractional or
  // larger values stay double.
  if (valor == std::trunc(valor) && std::fabs(valor) < 9e15) return gravar(QVariant(static_cast<qlonglong>(valor)));
  gravar(valor);
}

void Field::setAsInteger(qint64 valor) { gravar(QVariant(static_cast<qlonglong>(valor))); }

void Field::setAsDateTime(const QDateTime& valor) {
  // An invalid QDateTime clears the field rather than storing a day count.
  if (!valor.isValid()) return clear();
  gravar(datas::paraDias(valor));
}

void Field::clear() { gravar(QVariant()); }

void Param::setValue(const QVariant& v) {
  valor_ = v;
  // The type follows the value only for dates, texts, doubles, ints and qlonglongs; any other
  // value (a bool, a blob, a null) keeps the type set before.
  switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
      tipo_ = Tipo::Data;
      break;
    case QMetaType::QString:
      tipo_ = Tipo::Texto;
      break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
      tipo_ = Tipo::Numero;
      break;
    default:
      break;
  }
}

}  // namespace db
