/*
 * Rewrites a grid's statement for searches and for title-click ordering, working either on its
 * lines or on it as one text. envolver and its two variants wrap the caller's statement and place
 * the WHERE and ORDER BY marker lines. aplicarBusca then swaps whatever lies between those markers
 * for a new parameterised condition, and the ordering functions cut at the ORDER BY marker and
 * append a fresh clause, so each kind of rewrite leaves the other's part in place.
 * ordenaTextoLivre works instead on a statement without markers, locating its first "where" and
 * "order by" by text.
 */
#include "SentencaPesquisa.h"

namespace pesquisa {

namespace {

// Index of the first line containing the marker, or with ultima the last one; -1 when no line
// contains it. Matching is by substring, so a line with other text around the marker also counts.
int linhaCom(const QStringList& linhas, const QString& marca, bool ultima = false) {
  int achada = -1;
  for (int k = 0; k < linhas.size(); ++k) {
    if (linhas[k].contains(marca)) {
      achada = k;
      if (!ultima) break;
    }
  }
  return achada;
}

// The operator's "%", "_" and the escape character itself, taken literally by LIKE ... ESCAPE '\'.
QString literalLike(const QString& texto) {
  QString s;
  for (QChar c : texto) {
    // Example: "a_b%" becomes "a\_b\%", so the pattern built by padrao matches those characters
    // only as themselves.
    if (c == u'\\' || c == u'%' || c == u'_') s += u'\\';
    s += c;
  }
  return s;
}

// The three comparisons that padrao wraps with "%", and so the ones that take the ESCAPE clause.
bool ehLike(Comparacao c) { return c == Comparacao::Contendo || c == Comparacao::Iniciado || c == Comparacao::Finalizado; }

// The default branch covers the three LIKE comparisons.
QString operadorSql(Comparacao c) {
  switch (c) {
    case Comparacao::Igual: return QStringLiteral("=");
    case Comparacao::Menor: return QStringLiteral("<");
    case Comparacao::MenorIgual: return QStringLiteral("<=");
    case Comparacao::Maior: return QStringLiteral(">");
    case Comparacao::MaiorIgual: return QStringLiteral(">=");
    case Comparacao::Diferente: return QStringLiteral("<>");
    default: return QStringLiteral("LIKE");
  }
}

QStringList linhasDe(const QString& sql) { return sql.split(u'\n'); }

}  // namespace

// Example: a"b becomes "a""b".
QString nomeEntreAspas(const QString& campo) {
  QString s = campo;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// The markers come right after the closing parenthesis, WHERE above ORDER BY, which aplicarBusca
// and the ordering functions rely on; a blank or whitespace-only field adds no ORDER BY line.
QStringList envolver(const QString& sql, const QString& campoOrdem) {
  QStringList l{QStringLiteral("SELECT * FROM (")};
  l += linhasDe(sql);
  l << QStringLiteral(")") << kMarcaWhere << kMarcaOrderBy;
  if (!campoOrdem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + nomeEntreAspas(campoOrdem.trimmed());
  return l;
}

// Two levels: the inner SELECT * and the outer one aliased V, which adds the constant column SEL,
// 0 on every row; the ordering therefore names V's column.
QStringList envolverSelecao(const QString& sql, const QString& campoOrdem) {
  QStringList l{QStringLiteral("SELECT 0 SEL, V.* FROM ("), QStringLiteral("SELECT * FROM (")};
  l += linhasDe(sql);
  l << QStringLiteral(")) V") << kMarcaWhere << kMarcaOrderBy;
  if (!campoOrdem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY V.") + nomeEntreAspas(campoOrdem.trimmed());
  return l;
}

// The report's form never adds an ordering line; the two markers close the list.
QStringList envolverRelatorio(const QString& sql, bool comSelecao) {
  QStringList l{comSelecao ? QStringLiteral("SELECT 0 SEL, T.*  FROM (") : QStringLiteral("SELECT T.*  FROM (")};
  l += linhasDe(sql);
  l << QStringLiteral(") T ") << kMarcaWhere << kMarcaOrderBy;
  return l;
}

// Example: Contendo with "ab" gives "%ab%". The plain comparisons get the text unescaped, since no
// LIKE reads it.
QString padrao(Comparacao comparacao, const QString& texto) {
  switch (comparacao) {
    case Comparacao::Contendo: return u'%' + literalLike(texto) + u'%';
    case Comparacao::Iniciado: return literalLike(texto) + u'%';
    case Comparacao::Finalizado: return u'%' + literalLike(texto);
    default: return texto;
  }
}

SentencaBusca aplicarBusca(const QStringList& linhas, const Busca& busca) {
  SentencaBusca r;
  r.linhas = linhas;
  // The previous search goes: from the WHERE marker up to the ORDER BY marker.
  int posicao = linhaCom(r.linhas, kMarcaWhere);
  // With a WHERE marker, the lines from it up to, not including, the ORDER BY marker go; when that
  // marker is absent or above it, everything to the end goes. Without a WHERE marker the search
  // goes in front of the ORDER BY marker, or at the end.
  if (posicao >= 0) {
    const int ordem = linhaCom(r.linhas, kMarcaOrderBy);
    const int fim = ordem > posicao ? ordem : static_cast<int>(r.linhas.size());
    r.linhas.remove(posicao, fim - posicao);
  } else {
    posicao = linhaCom(r.linhas, kMarcaOrderBy);
    if (posicao < 0) posicao = static_cast<int>(r.linhas.size());
  }

  const QString coluna = nomeEntreAspas(busca.coluna);
  QString expressao = coluna;
  QString texto = busca.texto.trimmed();
  // Upper or Lower is applied to both the column and the text so the comparison ignores case;
  // Identico compares the values as stored.
  switch (busca.caixa) {
    case Caixa::Maiusculas:
      expressao = QStringLiteral("Upper(") + coluna + u')';
      texto = texto.toUpper();
      break;
    case Caixa::Minusculas:
      expressao = QStringLiteral("Lower(") + coluna + u')';
      texto = texto.toLower();
      break;
    case Caixa::Identico: break;
  }
  // Example: column Nome, Contendo, Maiusculas and text " ab " give WHERE Upper("Nome") LIKE
  // :PESQUISA_TEXTO ESCAPE '\' with valor "%AB%".
  QString condicao = QStringLiteral("WHERE ") + expressao + u' ' + operadorSql(busca.comparacao) + QStringLiteral(" :") +
                     kParametroPesquisa;
  if (ehLike(busca.comparacao)) condicao += QStringLiteral(" ESCAPE '\\'");
  // The extra condition is appended as SQL text, not bound.
  if (!busca.condicaoExtra.isEmpty()) condicao += QStringLiteral(" AND ") + busca.condicaoExtra;
  // Inserting the condition and then the marker at the same position leaves the marker above the
  // condition, so the next search finds and removes both.
  r.linhas.insert(posicao, condicao);
  r.linhas.insert(posicao, kMarcaWhere);
  r.valor = padrao(busca.comparacao, texto);
  return r;
}

// Cuts at the first ORDER BY marker; with none, the marker and the clause go at the end and,
// unlike ordenaPorLinhas, no WHERE marker is added.
QStringList ordenarPorTitulo(const QStringList& linhas, const QString& campo) {
  QStringList l = linhas;
  const int ordem = linhaCom(l, kMarcaOrderBy);
  if (ordem >= 0) l = l.mid(0, ordem);
  l << kMarcaOrderBy << QStringLiteral("ORDER BY ") + nomeEntreAspas(campo);
  return l;
}

namespace {
// Without a marker the whole text is wrapped as the derived table X, ending in a newline so the
// marker and ORDER BY land on their own lines.
QString baseOrdenavel(const QString& texto) {
  const qsizetype marca = texto.indexOf(kMarcaOrderBy);
  if (marca >= 0) return texto.left(marca);
  return QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X\n");
}
}  // namespace

QString ordenaPorColuna(const QString& texto, const QString& campo) {
  return baseOrdenavel(texto) + kMarcaOrderBy + QStringLiteral("\nORDER BY ") + nomeEntreAspas(campo);
}

QString ordenaAlternando(const QString& texto, const QString& campo) {
  const QString ordem = QStringLiteral("ORDER BY ") + nomeEntreAspas(campo);
  // A direction is chosen from the current text: only the ascending clause of this same field,
  // with its comment, turns it to DESC; anything else gives ASC. Example: clicks on Nome give ASC,
  // DESC, ASC.
  const bool crescente = texto.contains(ordem + QStringLiteral(" ASC /* ORDER ASC */"));
  return baseOrdenavel(texto) + kMarcaOrderBy + u'\n' + ordem +
         (crescente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
}

// Cuts at the last marker. A marker on the very first line leaves every line in place; with no
// marker, a WHERE marker is added first so a later aplicarBusca finds both.
QStringList ordenaPorLinhas(const QStringList& linhas, const QString& campo) {
  QStringList l = linhas;
  const int ordem = linhaCom(l, kMarcaOrderBy, true);
  if (ordem > 0) {
    l = l.mid(0, ordem);
  } else if (ordem < 0) {
    l << kMarcaWhere;
  }
  l << kMarcaOrderBy << QStringLiteral("ORDER BY ") + nomeEntreAspas(campo);
  return l;
}

QString ordenaTextoLivre(const QString& texto, const QString& campo) {
  const qsizetype onde = texto.indexOf(QStringLiteral("where"), 0, Qt::CaseInsensitive);
  const qsizetype ordem = texto.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
  QString condicao;
  // 5 and 8 are the lengths of "where" and "order by"; when "order by" is absent or before
  // "where", the condition runs to the end of the text.
  if (onde >= 0) condicao = texto.mid(onde + 5, ordem > onde ? ordem - onde - 5 : -1).trimmed();
  const QString ordemAtual = ordem >= 0 ? texto.mid(ordem + 8).trimmed() : QString();
  // The text before "where", else before "order by", else all of it.
  QString r = texto.left(onde >= 0 ? onde : ordem >= 0 ? ordem : texto.size());
  if (!condicao.isEmpty()) r += QStringLiteral(" where ") + condicao;
  const QString nome = nomeEntreAspas(campo);
  // Ordering by the bare name, as written, is left alone: that click takes the order off.
  if (ordemAtual == nome) return r;
  const QString crescente = nome + QStringLiteral(" ASC /* ORDER ASC */");
  // Example: no order gives "Nome" ASC, that gives DESC, and DESC gives ASC again.
  r += QStringLiteral(" order by ") + (ordemAtual == crescente ? nome + QStringLiteral(" DESC /* ORDER DESC */") : crescente);
  return r;
}

}  // namespace pesquisa
