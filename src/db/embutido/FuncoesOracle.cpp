#include "FuncoesOracle.h"

#include "../Datas.h"
#include "../Error.h"
#include "ConexaoEmbutida.h"
#include "FormatosOracle.h"
#include "Rotinas.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace db::embutido {

namespace {

using formatos::SeparadoresNumero;

// ---------------------------------------------------------------- values in and out

bool nulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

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

// The server's implicit conversion of a text to a number.
double numero(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default: {
      const QString t = texto(v);
      if (auto n = formatos::textoParaNumero(t)) return *n;
      throw Error(QStringLiteral("ORA-01722: número inválido ('%1')").arg(t), {}, 1722);
    }
  }
}

bool inteiro(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

// A date held as days; a text in the session's format is converted.
double data(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) return sqlite3_value_double(v);
  const QString t = texto(v);
  if (auto d = datas::deTexto(t)) return *d;
  throw Error(QStringLiteral("ORA-01861: o literal não corresponde à cadeia de formato ('%1')").arg(t), {}, 1861);
}

void resultadoTexto(sqlite3_context* ctx, const QString& s) {
  if (s.isEmpty()) {
    sqlite3_result_null(ctx);  // on the server an empty text is NULL
    return;
  }
  const QByteArray u = s.toUtf8();
  sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// A number that is whole goes back as an integer, so "2" prints as 2, not 2.0.
void resultadoNumero(sqlite3_context* ctx, double n) {
  if (std::isnan(n) || std::isinf(n)) {
    sqlite3_result_error(ctx, "ORA-01426: estouro numérico", -1);
    return;
  }
  if (n == std::trunc(n) && std::fabs(n) < 9.0e15) {
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(n));
  } else {
    sqlite3_result_double(ctx, n);
  }
}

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
      resultadoNumero(ctx, v.toDouble());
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

ConexaoEmbutida* conexao(sqlite3_context* ctx) { return static_cast<ConexaoEmbutida*>(sqlite3_user_data(ctx)); }

// Runs a function body, turning a failure into the engine's error for the statement.
template <typename F>
void protegido(sqlite3_context* ctx, F&& corpo) {
  try {
    corpo();
  } catch (const Error& e) {
    const QByteArray m = e.mensagem().toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

#define FUNCAO(nome) void nome(sqlite3_context* ctx, [[maybe_unused]] int n, [[maybe_unused]] sqlite3_value** a)
#define CORPO(...) protegido(ctx, [&] { __VA_ARGS__; })

// ---------------------------------------------------------------- text

FUNCAO(f_concat) {
  CORPO({
    QString s;
    for (int k = 0; k < n; ++k) s += texto(a[k]);
    resultadoTexto(ctx, s);
  });
}

FUNCAO(f_substr) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1]) || (n > 2 && nulo(a[2]))) return sqlite3_result_null(ctx);
    const QString s = texto(a[0]);
    qint64 inicio = static_cast<qint64>(std::trunc(numero(a[1])));
    if (inicio == 0) inicio = 1;
    if (inicio < 0) inicio = s.size() + inicio + 1;
    if (inicio < 1 || inicio > s.size()) return sqlite3_result_null(ctx);
    qint64 tamanho = n > 2 ? static_cast<qint64>(std::trunc(numero(a[2]))) : s.size();
    if (tamanho < 1) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, s.mid(inicio - 1, tamanho));
  });
}

FUNCAO(f_instr) {
  CORPO({
    for (int k = 0; k < n; ++k) {
      if (nulo(a[k])) return sqlite3_result_null(ctx);
    }
    const QString s = texto(a[0]);
    const QString sub = texto(a[1]);
    qint64 inicio = n > 2 ? static_cast<qint64>(numero(a[2])) : 1;
    qint64 ocorrencia = n > 3 ? static_cast<qint64>(numero(a[3])) : 1;
    if (inicio == 0 || ocorrencia < 1) return sqlite3_result_int(ctx, 0);
    qsizetype pos = -1;
    if (inicio > 0) {
      pos = inicio - 2;
      for (qint64 k = 0; k < ocorrencia; ++k) {
        pos = s.indexOf(sub, pos + 1);
        if (pos < 0) break;
      }
    } else {
      pos = s.size() + inicio + 1;
      for (qint64 k = 0; k < ocorrencia; ++k) {
        pos = s.lastIndexOf(sub, pos - 1);
        if (pos < 0) break;
      }
    }
    sqlite3_result_int64(ctx, pos < 0 ? 0 : pos + 1);
  });
}

FUNCAO(f_length) {
  CORPO({
    const QString s = texto(a[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s.size());
  });
}

FUNCAO(f_upper) { CORPO(resultadoTexto(ctx, texto(a[0]).toUpper())); }
FUNCAO(f_lower) { CORPO(resultadoTexto(ctx, texto(a[0]).toLower())); }

FUNCAO(f_initcap) {
  CORPO({
    QString s = texto(a[0]).toLower();
    bool inicio = true;
    for (QChar& c : s) {
      if (c.isLetterOrNumber()) {
        if (inicio) c = c.toUpper();
        inicio = false;
      } else {
        inicio = true;
      }
    }
    resultadoTexto(ctx, s);
  });
}

QString aparar(const QString& s, const QString& conjunto, bool esquerda, bool direita) {
  qsizetype i = 0;
  qsizetype f = s.size();
  if (esquerda) {
    while (i < f && conjunto.contains(s[i])) ++i;
  }
  if (direita) {
    while (f > i && conjunto.contains(s[f - 1])) --f;
  }
  return s.mid(i, f - i);
}

FUNCAO(f_trim) { CORPO(resultadoTexto(ctx, aparar(texto(a[0]), QStringLiteral(" "), true, true))); }
FUNCAO(f_ltrim) {
  CORPO({
    if (n > 1 && nulo(a[1])) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, aparar(texto(a[0]), n > 1 ? texto(a[1]) : QStringLiteral(" "), true, false));
  });
}
FUNCAO(f_rtrim) {
  CORPO({
    if (n > 1 && nulo(a[1])) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, aparar(texto(a[0]), n > 1 ? texto(a[1]) : QStringLiteral(" "), false, true));
  });
}

FUNCAO(f_replace) {
  CORPO({
    QString s = texto(a[0]);
    const QString de = texto(a[1]);
    if (!de.isEmpty()) s.replace(de, n > 2 ? texto(a[2]) : QString());
    resultadoTexto(ctx, s);
  });
}

FUNCAO(f_translate) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1]) || nulo(a[2])) return sqlite3_result_null(ctx);
    const QString de = texto(a[1]);
    const QString para = texto(a[2]);
    QString s;
    for (QChar c : texto(a[0])) {
      const qsizetype i = de.indexOf(c);
      if (i < 0) {
        s += c;
      } else if (i < para.size()) {
        s += para[i];
      }
    }
    resultadoTexto(ctx, s);
  });
}

void preencher(sqlite3_context* ctx, int n, sqlite3_value** a, bool esquerda) {
  if (nulo(a[0]) || nulo(a[1]) || (n > 2 && nulo(a[2]))) return sqlite3_result_null(ctx);
  const QString s = texto(a[0]);
  const qint64 tamanho = static_cast<qint64>(std::trunc(numero(a[1])));
  if (tamanho < 1) return sqlite3_result_null(ctx);
  // The server also cuts a longer text to the length asked for.
  if (s.size() >= tamanho) return resultadoTexto(ctx, s.left(tamanho));
  const QString com = n > 2 ? texto(a[2]) : QStringLiteral(" ");
  QString enchimento;
  while (enchimento.size() < tamanho - s.size()) enchimento += com;
  enchimento.truncate(tamanho - s.size());
  resultadoTexto(ctx, esquerda ? enchimento + s : s + enchimento);
}
FUNCAO(f_lpad) { CORPO(preencher(ctx, n, a, true)); }
FUNCAO(f_rpad) { CORPO(preencher(ctx, n, a, false)); }

FUNCAO(f_chr) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const qint64 c = static_cast<qint64>(numero(a[0]));
    // The plant's database character set is Windows-1252.
    const QByteArray b(1, static_cast<char>(c & 0xFF));
    resultadoTexto(ctx, c < 256 ? QString::fromLatin1(b) : QString(QChar(static_cast<char16_t>(c))));
  });
}

FUNCAO(f_ascii) {
  CORPO({
    const QString s = texto(a[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s[0].unicode());
  });
}

QRegularExpression expressao(sqlite3_value* v) {
  QRegularExpression re(texto(v));
  if (!re.isValid()) throw Error(QStringLiteral("ORA-12725: expressão regular inválida"));
  return re;
}

FUNCAO(f_regexp_replace) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    QString s = texto(a[0]);
    s.replace(expressao(a[1]), n > 2 ? texto(a[2]) : QString());
    resultadoTexto(ctx, s);
  });
}
FUNCAO(f_regexp_substr) { CORPO(resultadoTexto(ctx, expressao(a[1]).match(texto(a[0])).captured(0))); }
FUNCAO(f_regexp_like) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, expressao(a[1]).match(texto(a[0])).hasMatch() ? 1 : 0);
  });
}

// ---------------------------------------------------------------- numbers

FUNCAO(f_div) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const double d = numero(a[1]);
    if (d == 0) throw Error(QStringLiteral("ORA-01476: o divisor é igual a zero"), {}, 1476);
    if (inteiro(a[0]) && inteiro(a[1])) {
      const qint64 x = sqlite3_value_int64(a[0]);
      const qint64 y = sqlite3_value_int64(a[1]);
      if (x % y == 0) return sqlite3_result_int64(ctx, x / y);
    }
    resultadoNumero(ctx, numero(a[0]) / d);
  });
}

FUNCAO(f_mod) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const double x = numero(a[0]);
    const double y = numero(a[1]);
    resultadoNumero(ctx, y == 0 ? x : x - y * std::trunc(x / y));
  });
}

double escala(int casas) { return std::pow(10.0, casas); }

// Rounds as the server's decimal numbers do: 2.675 to 2 places is 2.68.
double arredondar(double x, int casas) {
  const double f = escala(casas);
  const double v = std::fabs(x) * f;
  const double r = std::floor(v + 0.5 + 1e-9 * std::max(1.0, v));
  return std::copysign(r / f, x);
}

FUNCAO(f_round) {
  CORPO({
    if (nulo(a[0]) || (n > 1 && nulo(a[1]))) return sqlite3_result_null(ctx);
    const int casas = n > 1 ? static_cast<int>(numero(a[1])) : 0;
    resultadoNumero(ctx, arredondar(numero(a[0]), casas));
  });
}

// TRUNC of a number (to n places) or of a date (to the day, or to 'MM', 'YYYY').
FUNCAO(f_trunc) {
  CORPO({
    if (nulo(a[0]) || (n > 1 && nulo(a[1]))) return sqlite3_result_null(ctx);
    if (n > 1 && sqlite3_value_type(a[1]) == SQLITE_TEXT) {
      const QString modelo = texto(a[1]).toUpper();
      QDate d = datas::deDias(data(a[0])).date();
      if (modelo.startsWith(u'M')) {
        d = QDate(d.year(), d.month(), 1);
      } else if (modelo.startsWith(u'Y') || modelo.startsWith(u'R')) {
        d = QDate(d.year(), 1, 1);
      } else if (!modelo.startsWith(u'D')) {
        throw Error(QStringLiteral("ORA-01898: modelo de TRUNC não suportado: %1").arg(modelo));
      }
      return resultadoNumero(ctx, datas::paraDias(d));
    }
    const double x = sqlite3_value_type(a[0]) == SQLITE_TEXT && datas::deTexto(texto(a[0])) ? data(a[0]) : numero(a[0]);
    const double f = escala(n > 1 ? static_cast<int>(numero(a[1])) : 0);
    resultadoNumero(ctx, std::trunc(x * f + (x >= 0 ? 1e-9 : -1e-9)) / f);
  });
}

FUNCAO(f_ceil) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    resultadoNumero(ctx, std::ceil(numero(a[0])));
  });
}
FUNCAO(f_floor) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    resultadoNumero(ctx, std::floor(numero(a[0])));
  });
}

int comparar(sqlite3_value* x, sqlite3_value* y) {
  const bool numeros = sqlite3_value_type(x) != SQLITE_TEXT;
  if (numeros) {
    const double a = numero(x), b = numero(y);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  return QString::compare(texto(x), texto(y));
}

void extremo(sqlite3_context* ctx, int n, sqlite3_value** a, int sinal) {
  int melhor = 0;
  for (int k = 0; k < n; ++k) {
    if (nulo(a[k])) return sqlite3_result_null(ctx);
    if (k > 0 && comparar(a[k], a[melhor]) * sinal > 0) melhor = k;
  }
  sqlite3_result_value(ctx, a[melhor]);
}
FUNCAO(f_greatest) { CORPO(extremo(ctx, n, a, 1)); }
FUNCAO(f_least) { CORPO(extremo(ctx, n, a, -1)); }

// ---------------------------------------------------------------- conversions

SeparadoresNumero separadoresDe(int n, sqlite3_value** a, int indice) {
  return n > indice && !nulo(a[indice]) ? formatos::separadores(texto(a[indice])) : SeparadoresNumero{};
}

FUNCAO(f_to_char) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) return resultadoTexto(ctx, texto(a[0]));
    if (n < 2 || nulo(a[1])) return resultadoTexto(ctx, formatos::numeroParaTexto(numero(a[0]), separadoresDe(n, a, 2)));
    const QString modelo = texto(a[1]);
    if (formatos::modeloDeData(modelo)) return resultadoTexto(ctx, formatos::dataComModelo(data(a[0]), modelo));
    resultadoTexto(ctx, formatos::numeroComModelo(numero(a[0]), modelo, separadoresDe(n, a, 2)));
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

FUNCAO(f_to_date) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    const QString t = texto(a[0]);
    if (n < 2 || nulo(a[1])) {
      if (auto d = datas::deTexto(t)) return resultadoNumero(ctx, *d);
    } else if (auto d = formatos::textoParaData(t, texto(a[1]), conexao(ctx)->agora())) {
      return resultadoNumero(ctx, *d);
    }
    throw Error(QStringLiteral("ORA-01861: o literal não corresponde à cadeia de formato ('%1')").arg(t), {}, 1861);
  });
}

FUNCAO(f_to_number) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    const QString t = texto(a[0]);
    auto v = formatos::textoParaNumero(t, separadoresDe(n, a, 2));
    if (!v) throw Error(QStringLiteral("ORA-01722: número inválido ('%1')").arg(t), {}, 1722);
    resultadoNumero(ctx, *v);
  });
}

// A bound value or text written into a DATE or NUMBER column.
FUNCAO(f_data) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    resultadoNumero(ctx, data(a[0]));
  });
}
FUNCAO(f_numero) {
  CORPO({
    if (nulo(a[0]) || sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    resultadoNumero(ctx, numero(a[0]));
  });
}

FUNCAO(f_add_months) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const double d = data(a[0]);
    const QDateTime dh = datas::deDias(d);
    QDate nova = dh.date().addMonths(static_cast<int>(numero(a[1])));
    // The last day of a month goes to the last day of the new month.
    if (dh.date().day() == dh.date().daysInMonth()) nova = QDate(nova.year(), nova.month(), nova.daysInMonth());
    resultadoNumero(ctx, datas::paraDias(QDateTime(nova, dh.time())));
  });
}
FUNCAO(f_last_day) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const QDateTime dh = datas::deDias(data(a[0]));
    const QDate d(dh.date().year(), dh.date().month(), dh.date().daysInMonth());
    resultadoNumero(ctx, datas::paraDias(QDateTime(d, dh.time())));
  });
}
FUNCAO(f_months_between) {
  CORPO({
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const QDate x = datas::deDias(data(a[0])).date();
    const QDate y = datas::deDias(data(a[1])).date();
    const double meses = (x.year() - y.year()) * 12 + (x.month() - y.month()) + (x.day() - y.day()) / 31.0;
    resultadoNumero(ctx, meses);
  });
}

// ---------------------------------------------------------------- session

FUNCAO(f_sysdate) {
  CORPO(resultadoNumero(ctx, conexao(ctx)->agora()));
}
FUNCAO(f_user) {
  CORPO(resultadoTexto(ctx, conexao(ctx)->usuario()));
}
FUNCAO(f_uid) {
  CORPO(sqlite3_result_int64(ctx, conexao(ctx)->uid()));
}
FUNCAO(f_nextval) {
  CORPO(sqlite3_result_int64(ctx, conexao(ctx)->proximoValor(texto(a[0]))));
}
FUNCAO(f_currval) {
  CORPO(sqlite3_result_int64(ctx, conexao(ctx)->valorAtual(texto(a[0]))));
}

QString contexto(ConexaoEmbutida* c, const QString& chave) {
  const QString k = chave.toUpper();
  if (k == u"SESSION_USER" || k == u"CURRENT_USER" || k == u"CURRENT_SCHEMA") return c->usuario();
  if (k == u"DB_NAME" || k == u"INSTANCE_NAME") return QFileInfo(c->arquivo()).completeBaseName().toUpper();
  if (k == u"SERVER_HOST" || k == u"HOST" || k == u"TERMINAL") return QSysInfo::machineHostName();
  if (k == u"OS_USER") return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  if (k == u"LANGUAGE") return QStringLiteral("BRAZILIAN PORTUGUESE_BRAZIL.WE8MSWIN1252");
  if (k == u"SESSIONID") return QString::number(reinterpret_cast<quintptr>(c) % 1000000);
  return {};
}

FUNCAO(f_sys_context) {
  CORPO({
    if (texto(a[0]).compare(u"USERENV", Qt::CaseInsensitive) != 0) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, contexto(conexao(ctx), texto(a[1])));
  });
}
FUNCAO(f_userenv) {
  CORPO(resultadoTexto(ctx, contexto(conexao(ctx), texto(a[0]))));
}

// ---------------------------------------------------------------- WM_CONCAT

void wmPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (nulo(a[0])) return;
  auto** acumulado = static_cast<QString**>(sqlite3_aggregate_context(ctx, sizeof(QString*)));
  if (!acumulado) return;
  if (!*acumulado) {
    *acumulado = new QString(texto(a[0]));
  } else {
    **acumulado += u',' + texto(a[0]);
  }
}
void wmFim(sqlite3_context* ctx) {
  auto** acumulado = static_cast<QString**>(sqlite3_aggregate_context(ctx, 0));
  if (!acumulado || !*acumulado) return sqlite3_result_null(ctx);
  resultadoTexto(ctx, **acumulado);
  delete *acumulado;
  *acumulado = nullptr;
}

// ---------------------------------------------------------------- server routines

struct UsoRotina {
  const Rotina* rotina;
  ConexaoEmbutida* conexao;
};

void chamarRotina(sqlite3_context* ctx, int n, sqlite3_value** a) {
  const auto* uso = static_cast<const UsoRotina*>(sqlite3_user_data(ctx));
  protegido(ctx, [&] {
    QVariantList args;
    args.reserve(n);
    for (int k = 0; k < n; ++k) args.append(variante(a[k]));
    resultado(ctx, uso->rotina->corpo(*uso->conexao, args));
  });
}

#undef FUNCAO
#undef CORPO

}  // namespace

void registrarFuncoesOracle(sqlite3* db, ConexaoEmbutida* c) {
  struct Def {
    const char* nome;
    int argumentos;
    void (*f)(sqlite3_context*, int, sqlite3_value**);
    bool pura;
  };
  static const Def defs[] = {
      {"ora_concat", -1, f_concat, true},       {"ora_substr", -1, f_substr, true},
      {"ora_instr", -1, f_instr, true},         {"ora_length", 1, f_length, true},
      {"ora_upper", 1, f_upper, true},          {"ora_lower", 1, f_lower, true},
      {"ora_initcap", 1, f_initcap, true},      {"ora_trim", 1, f_trim, true},
      {"ora_ltrim", -1, f_ltrim, true},         {"ora_rtrim", -1, f_rtrim, true},
      {"ora_replace", -1, f_replace, true},     {"ora_translate", 3, f_translate, true},
      {"ora_lpad", -1, f_lpad, true},           {"ora_rpad", -1, f_rpad, true},
      {"ora_chr", 1, f_chr, true},              {"ora_ascii", 1, f_ascii, true},
      {"ora_regexp_replace", -1, f_regexp_replace, true},
      {"ora_regexp_substr", 2, f_regexp_substr, true},
      {"ora_regexp_like", 2, f_regexp_like, true},
      {"ora_div", 2, f_div, true},              {"ora_mod", 2, f_mod, true},
      {"ora_round", -1, f_round, true},         {"ora_trunc", -1, f_trunc, true},
      {"ora_ceil", 1, f_ceil, true},            {"ora_floor", 1, f_floor, true},
      {"ora_greatest", -1, f_greatest, true},   {"ora_least", -1, f_least, true},
      {"ora_to_char", -1, f_to_char, true},     {"ora_to_char_data", -1, f_to_char_data, true},
      {"ora_to_date", -1, f_to_date, false},    {"ora_to_number", -1, f_to_number, true},
      {"ora_data", 1, f_data, true},            {"ora_numero", 1, f_numero, true},
      {"ora_add_months", 2, f_add_months, true}, {"ora_last_day", 1, f_last_day, true},
      {"ora_months_between", 2, f_months_between, true},
      {"ora_sysdate", 0, f_sysdate, false},     {"ora_user", 0, f_user, false},
      {"ora_uid", 0, f_uid, false},             {"ora_nextval", 1, f_nextval, false},
      {"ora_currval", 1, f_currval, false},     {"ora_sys_context", 2, f_sys_context, false},
      {"ora_userenv", 1, f_userenv, false},
  };
  for (const Def& d : defs) {
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (d.pura ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, d.nome, d.argumentos, flags, c, d.f, nullptr, nullptr, nullptr);
  }
  sqlite3_create_function_v2(db, "ora_wm_concat", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, wmPasso, wmFim,
                             nullptr);
  for (const Rotina* r : rotinasRegistradas()) {
    auto* uso = new UsoRotina{r, c};
    const QByteArray nome = r->info.nome.toUtf8();
    sqlite3_create_function_v2(db, nome.constData(), -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, uso, chamarRotina, nullptr, nullptr,
                               [](void* p) { delete static_cast<UsoRotina*>(p); });
  }
}

}  // namespace db::embutido
