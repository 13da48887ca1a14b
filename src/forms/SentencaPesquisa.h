#pragma once

#include <QString>
#include <QStringList>

// How the search dialogs and the record lists rewrite the statement behind a grid. The
// statement is kept as lines; two marker comment lines mark where the search condition
// and the ordering go, so that a new search keeps the ordering and a new ordering keeps
// the search. The operator's text never becomes SQL: it travels as the bound parameter
// kParametroPesquisa.
namespace pesquisa {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kParametroPesquisa = QStringLiteral("PESQUISA_TEXTO");

// The comparisons of the search line, in the order the dialogs of the "5" family list
// them (the "2" dialog lists the first three as Contendo, Iniciado, Finalizado).
enum class Comparacao { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
enum class Caixa { Maiusculas, Minusculas, Identico };

// A column name in double quotes, inner double quotes doubled.
QString nomeEntreAspas(const QString& campo);

// "SELECT * FROM (", the caller's statement, ")", the two markers and, with a field,
// "ORDER BY" it.
QStringList envolver(const QString& sql, const QString& campoOrdem = {});
// The same with the check column SEL in front, for the multi-select grid.
QStringList envolverSelecao(const QString& sql, const QString& campoOrdem = {});
// The report dialog's form: "SELECT T.*  FROM (", the statement, ") T " and the markers;
// with several rows to tick, the check column SEL in front.
QStringList envolverRelatorio(const QString& sql, bool comSelecao = false);

struct Busca {
  QString coluna;
  Comparacao comparacao = Comparacao::Contendo;
  Caixa caixa = Caixa::Maiusculas;
  QString texto;
  QString condicaoExtra;  // appended as " AND " + it (the report dialog's active filter)
};

struct SentencaBusca {
  QStringList linhas;
  QString valor;  // the value of kParametroPesquisa
};

// Replaces the previous search (the lines from the WHERE marker to the ORDER BY marker)
// by the new one. Patterns match the operator's "%" and "_" as themselves.
SentencaBusca aplicarBusca(const QStringList& linhas, const Busca& busca);

// Title click of the search dialogs: the ORDER BY marker and what follows give way to
// the marker and "ORDER BY" the field (always ascending).
QStringList ordenarPorTitulo(const QStringList& linhas, const QString& campo);

// The record lists' title sorts, on the statement as one text.
// OrdenaPorColuna: always ascending; wraps the statement when it has no ORDER BY marker.
QString ordenaPorColuna(const QString& texto, const QString& campo);
// OnCliqueTitulo of the record list: the same, switching between ASC and DESC.
QString ordenaAlternando(const QString& texto, const QString& campo);
// CliqueTitulo of the "5" windows, on the lines: from the last ORDER BY marker on.
QStringList ordenaPorLinhas(const QStringList& linhas, const QString& campo);

// The general search dialog's statement (no markers): cut at the first "where" and the
// first "order by", keep the condition and order by the field, switching direction.
QString ordenaTextoLivre(const QString& texto, const QString& campo);

// The pattern a comparison binds for a text: "%" + text + "%" and the like; the six
// plain comparisons take the text unchanged.
QString padrao(Comparacao comparacao, const QString& texto);

}  // namespace pesquisa
