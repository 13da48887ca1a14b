// Text functions of the ERP's server: NULL for an empty text, positions from 1, and the
// plant's Windows-1252 character codes.
#include "FuncoesApoio.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace db::embutido::apoio {

namespace {

// The longest text a statement handles on the server (VARCHAR2 in SQL).
constexpr qint64 kTextoMaximo = 4000;

// A position or length argument, whole and kept within what a text can hold.
qint64 posicao(sqlite3_value* v) {
  // Truncates toward zero and clamps to ±10^12 before the cast, so a huge argument still gives a
  // defined qint64; for example, 2.9 gives 2 and -1.5 gives -1.
  const double d = std::trunc(real(v));
  return static_cast<qint64>(std::clamp(d, -1.0e12, 1.0e12));
}

FUNCAO(f_concat) {
  CORPO({
    QString s;
    for (int k = 0; k < n; ++k) s += texto(a[k]);
    resultadoTexto(ctx, s);
  });
}

FUNCAO(f_substr) {
  // A start of 0 counts as 1, and a negative start counts back from the end: SUBSTR('ABCDE', -2)
  // gives start 5 - 2 + 1 = 4 and returns 'DE'. A start outside the text or a length below 1 gives
  // NULL, and without a length the rest of the text is taken.
  CORPO({
    if (nulo(a[0]) || nulo(a[1]) || (n > 2 && nulo(a[2]))) return sqlite3_result_null(ctx);
    const QString s = texto(a[0]);
    qint64 inicio = posicao(a[1]);
    if (inicio == 0) inicio = 1;
    if (inicio < 0) inicio = s.size() + inicio + 1;
    if (inicio < 1 || inicio > s.size()) return sqlite3_result_null(ctx);
    qint64 tamanho = n > 2 ? posicao(a[2]) : s.size();
    if (tamanho < 1) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, s.mid(inicio - 1, tamanho));
  });
}

FUNCAO(f_instr) {
  // Any NULL argument gives NULL. A start of 0 or an occurrence below 1 gives 0, and a result of 0
  // also means not found.
  CORPO({
    for (int k = 0; k < n; ++k) {
      if (nulo(a[k])) return sqlite3_result_null(ctx);
    }
    const QString s = texto(a[0]);
    const QString sub = texto(a[1]);
    qint64 inicio = n > 2 ? posicao(a[2]) : 1;
    qint64 ocorrencia = n > 3 ? posicao(a[3]) : 1;
    if (inicio == 0 || ocorrencia < 1) return sqlite3_result_int(ctx, 0);
    qsizetype pos = -1;
    if (inicio > 0) {
      // pos starts one before the 0-based start, so the first search begins at inicio - 1.
      // INSTR('ABAB', 'B', 1, 2) finds index 1, then index 3, and returns 4.
      pos = inicio - 2;
      for (qint64 k = 0; k < ocorrencia; ++k) {
        pos = s.indexOf(sub, pos + 1);
        if (pos < 0) break;
      }
    } else {
      // A negative start searches backward from that position counted from the end. With start -1
      // on 'ABAB' the search begins at index 3, so the first 'B' found is at 3 and the result is
      // 4.
      pos = s.size() + inicio + 1;
      for (qint64 k = 0; k < ocorrencia; ++k) {
        pos = s.lastIndexOf(sub, pos - 1);
        if (pos < 0) break;
      }
    }
    sqlite3_result_int64(ctx, pos < 0 ? 0 : pos + 1);
  });
}

// An empty text is NULL, so its length is NULL rather than 0.
FUNCAO(f_length) {
  CORPO({
    const QString s = texto(a[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s.size());
  });
}

FUNCAO(f_upper) { CORPO(resultadoTexto(ctx, texto(a[0]).toUpper())); }
FUNCAO(f_lower) { CORPO(resultadoTexto(ctx, texto(a[0]).toLower())); }

// Lowercases everything, then uppercases each letter or digit that follows a character that is
// neither; for example, 'o'NEIL smith' gives 'O'Neil Smith'.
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

// Moves i forward and f back past characters found in conjunto. i never passes f, so a text made
// only of those characters gives an empty result.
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

// This form takes one argument and strips only spaces, from both ends.
FUNCAO(f_trim) { CORPO(resultadoTexto(ctx, aparar(texto(a[0]), QStringLiteral(" "), true, true))); }
FUNCAO(f_ltrim) {
  // A NULL trim set gives NULL; without a set, spaces are stripped.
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

// An empty search text leaves the text unchanged, and a missing replacement deletes every
// occurrence.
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
      // Each character maps by its first position in de. A character whose position has no partner
      // in para is dropped, so TRANSLATE('a-b', '-b', '_') gives 'a_'.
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
  // The length is capped at kTextoMaximo before any cutting or filling.
  const qint64 tamanho = std::min(posicao(a[1]), kTextoMaximo);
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

// A code below 256 takes its low byte, decoded as Latin-1; a larger code becomes one UTF-16 unit.
FUNCAO(f_chr) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    const qint64 c = posicao(a[0]);
    // The plant's database character set is Windows-1252.
    const QByteArray b(1, static_cast<char>(c & 0xFF));
    resultadoTexto(ctx, c < 256 ? QString::fromLatin1(b) : QString(QChar(static_cast<char16_t>(c))));
  });
}

// Returns the first UTF-16 code unit of the text, or NULL for an empty text.
FUNCAO(f_ascii) {
  CORPO({
    const QString s = texto(a[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s[0].unicode());
  });
}

QRegularExpression expressao(sqlite3_value* v) {
  QRegularExpression re(texto(v));
  // An invalid pattern throws instead of matching nothing.
  if (!re.isValid()) throw Error(QStringLiteral("ORA-12725: expressão regular inválida"));
  return re;
}

// Without a replacement every match is removed; a replacement text may refer to captures as \1.
FUNCAO(f_regexp_replace) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    QString s = texto(a[0]);
    s.replace(expressao(a[1]), n > 2 ? texto(a[2]) : QString());
    resultadoTexto(ctx, s);
  });
}
// When nothing matches, captured(0) is an empty text.
FUNCAO(f_regexp_substr) { CORPO(resultadoTexto(ctx, expressao(a[1]).match(texto(a[0])).captured(0))); }
FUNCAO(f_regexp_like) {
  CORPO({
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, expressao(a[1]).match(texto(a[0])).hasMatch() ? 1 : 0);
  });
}

// WM_CONCAT: the values of a group joined by commas.
void wmPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (nulo(a[0])) return;
  // The aggregate context holds only a pointer, which SQLite zeroes on first allocation, so a null
  // pointer means no value has been added yet. NULL values return before this point and add no
  // comma, so 'a', NULL, 'b' gives 'a,b'.
  auto** acumulado = static_cast<QString**>(sqlite3_aggregate_context(ctx, sizeof(QString*)));
  if (!acumulado) return;
  if (!*acumulado) {
    *acumulado = new QString(texto(a[0]));
  } else {
    **acumulado += u',' + texto(a[0]);
  }
}
void wmFim(sqlite3_context* ctx) {
  // Size 0 asks for the existing context without allocating one, so a group with no non-NULL value
  // gets NULL.
  auto** acumulado = static_cast<QString**>(sqlite3_aggregate_context(ctx, 0));
  if (!acumulado || !*acumulado) return sqlite3_result_null(ctx);
  resultadoTexto(ctx, **acumulado);
  // SQLite frees only the slot holding the pointer, so the string itself is deleted here.
  delete *acumulado;
  *acumulado = nullptr;
}

}  // namespace

void registrarTexto(sqlite3* db, ConexaoEmbutida* c) {
  static const Definicao defs[] = {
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
  };
  registrar(db, c, defs, std::size(defs));
  // Registered on its own because it is an aggregate: it has step and final callbacks and no
  // scalar one.
  sqlite3_create_function_v2(db, "ora_wm_concat", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, wmPasso, wmFim,
                             nullptr);
}

}  // namespace db::embutido::apoio
