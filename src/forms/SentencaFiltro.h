#pragma once

#include "db/Tipo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The statement a record list's filter produces: the list's first statement wrapped, the
// operator's criterion combined with the screen's extra condition, and the chosen sort
// columns. The criterion is a WHERE condition the operator composes or types; values
// picked through the dialog's operator buttons travel as bound parameters ":FILTRO_n".
namespace filtro {

inline const QString kPrefixoParametro = QStringLiteral("FILTRO_");

struct Parametro {
  QString nome;
  QVariant valor;
  db::Tipo tipo = db::Tipo::Desconhecido;
};

// (criterion) AND (extra) when both are given, whichever is given in parentheses, or none.
QString condicao(const QString& criterio, const QString& condicaoExtra);

// Sort entries are field names, each optionally followed by " desc"; each is written as
// the name in double quotes, with " desc" after the quotes.
QString listaOrdenacao(const QStringList& escolhidos);
QString nomeDaOrdenacao(const QString& entrada);  // the field name of an entry
bool decrescente(const QString& entrada);

// "SELECT * FROM ( " + first statement + ") X", the condition and the ordering.
QString sentenca(const QString& sqlPrincipal, const QString& criterio, const QString& condicaoExtra,
                 const QStringList& escolhidos);
// The same statement that returns no row, to check that it runs.
QString sentencaValidacao(const QString& sqlPrincipal, const QString& criterio, const QString& condicaoExtra,
                          const QStringList& escolhidos);

// A value typed for a comparison, checked against the field's type: a date must read as
// one ("dd/mm/yyyy"), a number as one; a text is taken as typed. Nothing when invalid.
std::optional<QVariant> valorDoCampo(db::Tipo tipo, const QString& digitado);

// A list as comma text, the form the record list keeps its last ordering in: entries
// separated by commas, those with spaces, commas or quotes between double quotes.
QString textoVirgulas(const QStringList& itens);
QStringList lerTextoVirgulas(const QString& texto);

// The next free ":FILTRO_n" among the names given.
QString proximoParametro(const QStringList& nomesExistentes);

}  // namespace filtro
