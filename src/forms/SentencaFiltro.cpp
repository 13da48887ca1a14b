/*
 * Builds the filter window's statements: the main statement becomes a subquery X, with the
 * combined conditions as its where clause and the chosen orderings on a line after the ORDER BY
 * marker. It also converts typed values by field type, reads and writes comma lists with quoting,
 * and names the next parameter.
 */
#include "SentencaFiltro.h"

#include "SentencaPesquisa.h"
#include "db/Datas.h"
#include "db/Formato.h"

namespace filtro {

namespace {
const QString kDesc = QStringLiteral(" desc");
}

QString condicao(const QString& criterio, const QString& condicaoExtra) {
  const bool temCriterio = !criterio.trimmed().isEmpty();
  const bool temExtra = !condicaoExtra.trimmed().isEmpty();
  // "a = 1" and "b = 2" give "(a = 1) AND (b = 2)"; a condition of only blanks counts as absent.
  if (temCriterio && temExtra) return u'(' + criterio + QStringLiteral(") AND (") + condicaoExtra + u')';
  if (temCriterio) return u'(' + criterio + u')';
  if (temExtra) return u'(' + condicaoExtra + u')';
  return {};
}

// An ordering entry ends in " desc" in any case for a descending sort.
bool decrescente(const QString& entrada) { return entrada.endsWith(kDesc, Qt::CaseInsensitive); }

QString nomeDaOrdenacao(const QString& entrada) { return decrescente(entrada) ? entrada.chopped(kDesc.size()) : entrada; }

QString listaOrdenacao(const QStringList& escolhidos) {
  QStringList partes;
  for (const QString& e : escolhidos) {
    // Each name goes through nomeEntreAspas with " desc" kept after it, and the parts are joined
    // with ", ".
    partes << pesquisa::nomeEntreAspas(nomeDaOrdenacao(e)) + (decrescente(e) ? kDesc : QString());
  }
  return partes.join(QStringLiteral(", "));
}

namespace {
QString montar(const QString& sqlPrincipal, const QString& c, const QStringList& escolhidos) {
  QString s = QStringLiteral("SELECT * FROM ( ") + sqlPrincipal + QStringLiteral(") X");
  if (!c.isEmpty()) s += QStringLiteral(" where ") + c;
  // The ordering starts its own line with the marker, so the pesquisa functions can find and
  // replace it.
  if (!escolhidos.isEmpty()) s += u'\n' + pesquisa::kMarcaOrderBy + QStringLiteral(" order by ") + listaOrdenacao(escolhidos);
  return s;
}
}  // namespace

QString sentenca(const QString& sqlPrincipal, const QString& criterio, const QString& condicaoExtra,
                 const QStringList& escolhidos) {
  return montar(sqlPrincipal, condicao(criterio, condicaoExtra), escolhidos);
}

QString sentencaValidacao(const QString& sqlPrincipal, const QString& criterio, const QString& condicaoExtra,
                          const QStringList& escolhidos) {
  const QString c = condicao(criterio, condicaoExtra);
  // The added "1 = 0" makes the where clause always false, so opening this statement returns no
  // rows.
  return montar(sqlPrincipal, c.isEmpty() ? QStringLiteral("1 = 0") : c + QStringLiteral(" and 1 = 0"), escolhidos);
}

std::optional<QVariant> valorDoCampo(db::Tipo tipo, const QString& digitado) {
  switch (tipo) {
    case db::Tipo::Data: {
      const std::optional<double> dias = db::datas::deTexto(digitado.trimmed());
      if (!dias) return std::nullopt;
      // A typed date becomes a day count and then a date value; unreadable text gives no value.
      return QVariant(db::datas::deDias(*dias));
    }
    case db::Tipo::Numero: {
      double v = 0;
      if (!db::formato::lerNumero(digitado.trimmed(), &v)) return std::nullopt;
      return QVariant(v);
    }
    // Any other type keeps the typed text.
    default: return QVariant(digitado);
  }
}

QString textoVirgulas(const QStringList& itens) {
  QStringList partes;
  for (QString i : itens) {
    // An item with a space, comma or quote is quoted, with its quotes doubled: a"b c becomes "a""b
    // c".
    if (i.contains(u' ') || i.contains(u',') || i.contains(u'"')) i = u'"' + i.replace(u'"', QStringLiteral("\"\"")) + u'"';
    partes << i;
  }
  return partes.join(u',');
}

QStringList lerTextoVirgulas(const QString& texto) {
  QStringList itens;
  QString atual;
  bool aspas = false;
  bool temItem = false;
  for (qsizetype k = 0; k < texto.size(); ++k) {
    const QChar c = texto[k];
    if (aspas) {
      // A doubled quote inside quotes is one quote character.
      if (c == u'"' && k + 1 < texto.size() && texto[k + 1] == u'"') {
        atual += c;
        ++k;
      } else if (c == u'"') {
        aspas = false;
      } else {
        atual += c;
      }
    } else if (c == u'"') {
      aspas = true;
      temItem = true;
    } else if (c == u',') {
      // Items are trimmed, and empty ones are removed at the end, so "a,,b" gives a and b.
      itens << atual.trimmed();
      atual.clear();
      temItem = false;
    } else {
      atual += c;
      if (!c.isSpace()) temItem = true;
    }
  }
  if (temItem || !atual.trimmed().isEmpty()) itens << atual.trimmed();
  itens.removeAll(QString());
  return itens;
}

QString proximoParametro(const QStringList& nomesExistentes) {
  int maior = 0;
  for (const QString& n : nomesExistentes) {
    // The highest number after the prefix, in any case, is taken; a suffix that is not a number
    // counts as 0. With the prefix followed by 3 and by 7, the answer is the prefix followed by 8.
    if (n.startsWith(kPrefixoParametro, Qt::CaseInsensitive)) maior = std::max(maior, n.mid(kPrefixoParametro.size()).toInt());
  }
  return kPrefixoParametro + QString::number(maior + 1);
}

}  // namespace filtro
