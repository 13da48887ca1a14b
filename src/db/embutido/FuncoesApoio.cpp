/*
 * Bridges SQLite's values and results to the server's conversion rules for the registered
 * functions. The readers texto, numero, real and data pick a conversion from the value's storage
 * type and throw Error with a server code when a text does not convert. Callers therefore run them
 * inside protegido, which turns the exception into sqlite3_result_error. The writers send results
 * back: empty text becomes NULL, a whole real goes as an integer, and NaN or infinity becomes
 * ORA-01426. registrar installs a table of Definicao with the connection as user data, which
 * conexao reads back.
 */
#include "FuncoesApoio.h"

#include "../Datas.h"
#include "FormatosOracle.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace db::embutido::apoio {

using numeros::Numero;

// NULL and empty text both come out empty. Reals print through numeroParaTexto with the default
// separators, so 12.5 gives "12,5"; text and blobs are read as UTF-8 using the value's byte count.
QString texto(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return formatos::numeroParaTexto(sqlite3_value_double(v));
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  }
}

// Integers stay exact and reals keep their double. NULL, text and blobs go through texto and
// numeros::deTexto, and a failure throws ORA-01722 quoting the text.
Numero numero(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return Numero::deInteiro(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return Numero::deReal(sqlite3_value_double(v));
    default: {
      const QString t = texto(v);
      if (auto n = numeros::deTexto(t)) return *n;
      throw Error(QStringLiteral("ORA-01722: número inválido ('%1')").arg(t), {}, 1722);
    }
  }
}

double real(sqlite3_value* v) { return numero(v).real(); }

// Always throws, with a code chosen by the text's shape. A character other than a digit, blank,
// '/', '-', '.' or ':' gives 01858. A d/m/y start with a month outside 1 to 12 gives 01843
// ("10/13/01"), any other d/m/y start gives 01847 ("31/02/01"), and anything else gives 01861.
void erroDeData(const QString& t) {
  static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2,4}))"));
  static const QRegularExpression letras(QStringLiteral(R"([^\d\s/\-.:])"));
  if (letras.match(t).hasMatch()) {
    throw Error(QStringLiteral("ORA-01858: foi encontrado um caractere não numérico onde se esperava um numérico ('%1')").arg(t),
                {}, 1858);
  }
  if (auto m = forma.match(t); m.hasMatch()) {
    const int mes = m.captured(2).toInt();
    if (mes < 1 || mes > 12) throw Error(QStringLiteral("ORA-01843: mês inválido ('%1')").arg(t), {}, 1843);
    throw Error(QStringLiteral("ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês ('%1')").arg(t), {}, 1847);
  }
  throw Error(QStringLiteral("ORA-01861: o literal não corresponde à cadeia de formato ('%1')").arg(t), {}, 1861);
}

double data(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
    // From 01/01/0001 to 31/12/9999, as the server's DATE.
    const double d = sqlite3_value_double(v);
    // The negated test also rejects NaN; numbers inside the range are already days and come back
    // unchanged.
    if (!(d >= -693593.0 && d < 2958466.0)) {
      throw Error(QStringLiteral("ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0"), {}, 1841);
    }
    return d;
  }
  const QString t = texto(v);
  if (auto d = datas::deTexto(t)) return *d;
  // erroDeData never returns, so a text that datas::deTexto rejects ends here with its error.
  erroDeData(t);
}

void resultadoTexto(sqlite3_context* ctx, const QString& s) {
  if (s.isEmpty()) {
    sqlite3_result_null(ctx);  // on the server an empty text is NULL
    return;
  }
  const QByteArray u = s.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed on
  // return.
  sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void resultadoNumero(sqlite3_context* ctx, const Numero& n) {
  // A real Numero goes through resultadoReal, which turns NaN and infinity into ORA-01426.
  if (n.inteiro) return sqlite3_result_int64(ctx, n.i);
  resultadoReal(ctx, n.d);
}

// A number that is whole goes back as an integer, so "2" prints as 2, not 2.0.
void resultadoReal(sqlite3_context* ctx, double d) {
  // Sets the error directly instead of throwing, so this also works outside protegido.
  if (std::isnan(d) || std::isinf(d)) {
    sqlite3_result_error(ctx, "ORA-01426: estouro numérico", -1);
    return;
  }
  const Numero n = numeros::inteiroSePuder(d);
  if (n.inteiro) {
    sqlite3_result_int64(ctx, n.i);
  } else {
    sqlite3_result_double(ctx, d);
  }
}

// Invalid and null variants give NULL, and dates go back as day counts. Bytes become a copied
// blob, and any other type goes through toString, so an empty string also becomes NULL.
void resultado(sqlite3_context* ctx, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    sqlite3_result_null(ctx);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      sqlite3_result_int64(ctx, v.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      resultadoReal(ctx, v.toDouble());
      return;
    case QMetaType::QDateTime:
      sqlite3_result_double(ctx, datas::paraDias(v.toDateTime()));
      return;
    case QMetaType::QDate:
      sqlite3_result_double(ctx, datas::paraDias(v.toDate()));
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_result_blob(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      return;
    }
    default:
      resultadoTexto(ctx, v.toString());
  }
}

QVariant variante(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return QVariant(texto(v));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
      return {};
  }
}

void registrar(sqlite3* db, ConexaoEmbutida* c, const Definicao* defs, size_t quantas) {
  for (size_t k = 0; k < quantas; ++k) {
    const Definicao& d = defs[k];
    // Every function is marked UTF-8 and SQLITE_INNOCUOUS. Only pura ones get
    // SQLITE_DETERMINISTIC, which lets SQLite reuse results for equal arguments and allow the
    // function in index expressions. The pointer c becomes the user data that conexao reads back.
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (d.pura ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, d.nome, d.argumentos, flags, c, d.f, nullptr, nullptr, nullptr);
  }
}

}  // namespace db::embutido::apoio
