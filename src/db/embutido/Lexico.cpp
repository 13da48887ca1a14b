/*
 * Turns statement text into a flat list of tokens in one pass of a cursor over the string, and
 * ends the list with an empty token at the text's end. Each call to proximo reads one token after
 * pularEspacos has skipped blanks and comments. Quoted texts and names are unescaped, bind names
 * lose their colon and are upper cased, and some operator spellings are folded into one.
 * parametrosDe builds on the token list, and the two name helpers swap '#' for another character
 * and back.
 */
#include "Lexico.h"

#include "../Error.h"

namespace db::embutido {

namespace {

bool inicioNome(QChar c) { return c.isLetter() || c == u'_'; }
// '$' and '#' may continue a name but cannot begin one.
bool parteNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

class Leitor {
 public:
  // s_ is a reference, so the text must outlive the reader; analisarLexico creates and uses the
  // reader within one expression.
  explicit Leitor(const QString& sql) : s_(sql) {}

  Tokens ler() {
    // A NUL would end the statement early inside the engine, in the middle of a literal.
    if (const qsizetype nulo = s_.indexOf(QChar(0)); nulo >= 0) {
      throw Error(QStringLiteral("ORA-00911: caractere inválido (posição %1)").arg(nulo + 1), s_, 911);
    }
    Tokens tokens;
    tokens.reserve(s_.size() / 4 + 4);
    for (;;) {
      pularEspacos();
      if (i_ >= s_.size()) break;
      tokens.append(proximo());
    }
    // The closing token has an empty span at the text's end and the default type.
    Token fim;
    fim.inicio = fim.fim = s_.size();
    tokens.append(fim);
    return tokens;
  }

 private:
  // Returns a null QChar past the end, so lookahead never indexes out of range.
  QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

  void pularEspacos() {
    for (;;) {
      while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
      // A line comment stops at the newline, and the next pass of the loop skips that newline as
      // space.
      if (at(i_) == u'-' && at(i_ + 1) == u'-') {
        while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
      } else if (at(i_) == u'/' && at(i_ + 1) == u'*') {
        const qsizetype fim = s_.indexOf(QStringLiteral("*/"), i_ + 2);
        if (fim < 0) throw Error(QStringLiteral("Comentário sem fim na instrução"), s_);
        i_ = fim + 2;
      } else {
        return;
      }
    }
  }

  Token novo(Token::Tipo tipo, qsizetype inicio, QString texto) {
    Token t;
    t.tipo = tipo;
    t.texto = std::move(texto);
    t.inicio = inicio;
    t.fim = i_;
    return t;
  }

  Token citado(QChar aspa, Token::Tipo tipo) {
    const qsizetype inicio = i_++;
    QString valor;
    for (;;) {
      if (i_ >= s_.size()) {
        throw Error(tipo == Token::Tipo::Texto ? QStringLiteral("Literal de texto sem fim na instrução")
                                               : QStringLiteral("Nome entre aspas sem fim na instrução"),
                    s_);
      }
      if (s_[i_] == aspa) {
        // A doubled quote stands for one quote inside the value: 'it''s' reads as it's, while the
        // token's span still covers the surrounding quotes.
        if (at(i_ + 1) == aspa) {
          valor += aspa;
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      valor += s_[i_++];
    }
    return novo(tipo, inicio, valor);
  }

  Token proximo() {
    const qsizetype inicio = i_;
    const QChar c = s_[i_];
    if (c == u'\'') return citado(u'\'', Token::Tipo::Texto);
    if (c == u'"') return citado(u'"', Token::Tipo::NomeAspas);
    if (inicioNome(c)) {
      while (i_ < s_.size() && parteNome(s_[i_])) ++i_;
      return novo(Token::Tipo::Nome, inicio, s_.mid(inicio, i_ - inicio));
    }
    if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit())) {
      while (at(i_).isDigit()) ++i_;
      // A dot followed by another dot is left out of the number, so '1..5' gives the number 1 and
      // then symbols.
      if (at(i_) == u'.' && at(i_ + 1) != u'.') {
        ++i_;
        while (at(i_).isDigit()) ++i_;
      }
      // An exponent is taken only when digits follow, as in 1e5 or 1E-3; a bare '1e' stays the
      // number 1 followed by the name e.
      if ((at(i_) == u'e' || at(i_) == u'E') &&
          (at(i_ + 1).isDigit() || ((at(i_ + 1) == u'+' || at(i_ + 1) == u'-') && at(i_ + 2).isDigit()))) {
        i_ += 2;
        while (at(i_).isDigit()) ++i_;
      }
      return novo(Token::Tipo::Numero, inicio, s_.mid(inicio, i_ - inicio));
    }
    // A colon followed by a name character starts a bind name; otherwise ':' can still form ':='
    // below.
    if (c == u':' && (parteNome(at(i_ + 1)))) {
      ++i_;
      while (i_ < s_.size() && parteNome(s_[i_])) ++i_;
      return novo(Token::Tipo::Parametro, inicio, s_.mid(inicio + 1, i_ - inicio - 1).toUpper());
    }
    if (c == u'(') {
      // The outer-join marker may be written with spaces inside: "( + )".
      qsizetype k = i_ + 1;
      while (k < s_.size() && s_[k].isSpace()) ++k;
      if (at(k) == u'+') {
        qsizetype m = k + 1;
        while (m < s_.size() && s_[m].isSpace()) ++m;
        if (at(m) == u')') {
          i_ = m + 1;
          return novo(Token::Tipo::MarcaExterna, inicio, QStringLiteral("(+)"));
        }
      }
    }
    static const QStringList duplos = {QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="),
                                       QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^="),
                                       QStringLiteral(":="), QStringLiteral("=>")};
    const QString par = s_.mid(i_, 2);
    for (const QString& d : duplos) {
      if (par == d) {
        i_ += 2;
        // '^=' and '!=' both come out as '<>'.
        return novo(Token::Tipo::Simbolo, inicio, d == u"^=" || d == u"!=" ? QStringLiteral("<>") : d);
      }
    }
    static const QString simples = QStringLiteral("(),.;=<>+-*/@%");
    if (simples.contains(c)) {
      ++i_;
      return novo(Token::Tipo::Simbolo, inicio, QString(c));
    }
    // Any other character, such as '?' or a lone '!', throws.
    throw Error(QStringLiteral("Caractere não reconhecido na instrução: '%1' (posição %2)").arg(c).arg(i_ + 1), s_);
  }

  const QString& s_;
  qsizetype i_ = 0;
};

}  // namespace

Tokens analisarLexico(const QString& sql) { return Leitor(sql).ler(); }

QStringList parametrosDe(const QString& sql) {
  QStringList nomes;
  for (const Token& t : analisarLexico(sql)) {
    // Each name is kept once, in the order of its first appearance.
    if (t.tipo == Token::Tipo::Parametro && !nomes.contains(t.texto)) nomes.append(t.texto);
  }
  return nomes;
}

QString nomeParaMotor(QString nome) { return nome.replace(u'#', QChar(0x00A4)); }
QString nomeDoMotor(QString nome) { return nome.replace(QChar(0x00A4), u'#'); }

}  // namespace db::embutido
