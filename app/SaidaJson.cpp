/*
 * Writes a query result as one JSON object into the buffer of SaidaSql. comecar opens the object,
 * lists the columns and records their types. linha appends one array per row, formatting each
 * value by its recorded type. terminar closes both arrays and flushes; between rows the buffer is
 * flushed whenever a block fills.
 */
#include "SaidaJson.h"

#include "DataDeDias.h"

#include <QLocale>

void SaidaJson::comecar(const QVector<db::Coluna>& colunas) {
  buffer_ += "{\"colunas\": [";
  for (const db::Coluna& c : colunas) {
    // tipos_ is still empty before the first column, so it also tells whether a comma is due.
    if (!tipos_.isEmpty()) buffer_ += ", ";
    tipos_.append(c.tipo);
    buffer_ += "{\"nome\": ";
    texto(c.nome);
    buffer_ += ", \"tipo\": \"";
    buffer_ += db::nomeTipo(c.tipo);
    buffer_ += "\"}";
  }
  buffer_ += "],\n\"linhas\": [";
}

void SaidaJson::linha(const QVariant* valores) {
  buffer_ += primeira_ ? "\n[" : ",\n[";
  primeira_ = false;
  for (qsizetype k = 0; k < tipos_.size(); ++k) {
    if (k > 0) buffer_ += ", ";
    valor(valores[k], tipos_[k]);
  }
  buffer_ += ']';
  despejarSeCheio();
}

void SaidaJson::terminar() {
  buffer_ += "\n]}\n";
  despejar();
}

void SaidaJson::valor(const QVariant& v, db::Tipo tipo) {
  if (!v.isValid() || v.isNull()) {
    buffer_ += "null";
    return;
  }
  const int id = v.typeId();
  // A date held as a number becomes text through DataDeDias; a date that already arrives as a
  // string goes out through texto unchanged.
  if (tipo == db::Tipo::Data && id != QMetaType::QString) {
    buffer_ += '"';
    buffer_ += DataDeDias(v.toDouble()).iso();
    buffer_ += '"';
  } else if (id == QMetaType::LongLong || id == QMetaType::Int) {
    buffer_ += QByteArray::number(v.toLongLong());
  } else if (id == QMetaType::Double) {
    const double d = v.toDouble();
    // JSON has no infinity nor NaN.
    if (qIsFinite(d)) {
      buffer_ += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    } else {
      buffer_ += "null";
    }
  } else if (id == QMetaType::QByteArray) {
    buffer_ += '"';
    buffer_ += v.toByteArray().toBase64();
    buffer_ += '"';
  } else {
    texto(v.toString());
  }
}

void SaidaJson::texto(const QString& s) {
  static const char hex[] = "0123456789abcdef";
  buffer_ += '"';
  for (const char c : s.toUtf8()) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '"' || u == '\\') {
      buffer_ += '\\';
      buffer_ += c;
    } else if (u == '\n') {
      buffer_ += "\\n";
    } else if (u == '\r') {
      buffer_ += "\\r";
    } else if (u == '\t') {
      buffer_ += "\\t";
    } else if (u < 0x20) {
      buffer_ += "\\u00";
      buffer_ += hex[u >> 4];
      buffer_ += hex[u & 0xf];
    } else {
      buffer_ += c;
    }
  }
  buffer_ += '"';
}
