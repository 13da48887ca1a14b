#pragma once

#include <QString>
#include <QVector>

namespace db::embutido {

// A token of the ERP's SQL dialect. Comments and whitespace are gone; literals keep
// their value, names keep their spelling, and every token remembers where it stood.
struct Token {
  enum class Tipo {
    Nome,          // unquoted identifier or keyword
    NomeAspas,     // "Quoted Identifier" (texto without the quotes)
    Texto,         // 'string literal' (texto is the value)
    Numero,
    Parametro,     // :NAME or :1 (texto is the upper-case name, without the colon)
    Simbolo,       // operators and punctuation: ( ) , . ; || <= >= <> != = < > + - * / :=
    MarcaExterna,  // (+)
    Fim,
  };

  Tipo tipo = Tipo::Fim;
  QString texto;
  qsizetype inicio = 0;
  qsizetype fim = 0;

  bool nome() const { return tipo == Tipo::Nome; }
  // An unquoted name compared with a keyword, in any letter case.
  bool eh(QStringView palavra) const {
    return tipo == Tipo::Nome && texto.compare(palavra, Qt::CaseInsensitive) == 0;
  }
  bool simbolo(QStringView s) const { return tipo == Tipo::Simbolo && texto == s; }
};

using Tokens = QVector<Token>;

}  // namespace db::embutido
