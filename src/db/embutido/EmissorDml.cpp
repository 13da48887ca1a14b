// INSERT, UPDATE and DELETE: every value written takes the column's type and limits as
// the server applies them (a number rounded to the column's scale and refused past its
// precision, a text refused past its length, a text converted into a number or a date).
#include "../Error.h"
#include "Emissor.h"

#include <QRegularExpression>

namespace db::embutido {

namespace {

// Splits the table's stored name at its dots, adds the column, passes each part through aspas and
// joins them again with dots. Two dots in the table name give four parts.
QString nomeParaMensagem(const InfoTabela& info, const QString& coluna) {
  QStringList partes = info.nome.split(u'.');
  partes.append(coluna);
  for (QString& p : partes) p = Emissor::aspas(p);
  return partes.join(u'.');
}

// Doubles each single quote and wraps the text in quotes, so O'BRIEN becomes 'O''BRIEN'.
QString literal(const QString& texto) {
  QString t = texto;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

// A literal that certainly fits: digits only, within the integer places of NUMBER(p,s).
bool inteiroQueCabe(const Expr* e, const Limite& l) {
  // A negative scale, or a missing or non-numeric origin, never counts as fitting. The integer
  // places are precisao - escala, so NUMBER(5,2) accepts "123" here, while "1234" or "1.5" go
  // through the engine's check.
  if (!e || e->tipo != Expr::Tipo::Literal || e->token.tipo != Token::Tipo::Numero || l.escala < 0) return false;
  static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
  return digitos.match(e->token.texto).hasMatch() && e->token.texto.size() <= l.precisao - l.escala;
}

// Length is counted in characters of the literal as written. A null origin (an INSERT ... SELECT
// column) never fits, so its values are always checked when the column has a length.
bool textoQueCabe(const Expr* e, const Limite& l) {
  return e && e->tipo == Expr::Tipo::Literal && e->token.tipo == Token::Tipo::Texto && e->token.texto.size() <= l.tamanho;
}

// The value as written into the column (`origem`, when known, is the expression written).
QString paraColuna(const Saida& v, const Expr* origem, const InfoTabela* info, qsizetype indice) {
  // With no catalog entry for the table, or a column the table does not have, the value is written
  // as emitted, with no conversion or limit.
  if (!info || indice < 0) return v.sql;
  const Coluna& c = info->colunas[indice];
  const Limite& l = info->limites[indice];
  switch (c.tipo) {
    case Tipo::Numero:
      // With a precision present and the value not a literal known to fit, ora_col_numero gets the
      // raw value with precision, scale and the quoted column name for its error message. No
      // paraNumero is applied on this path.
      if (l.precisao >= 0 && !inteiroQueCabe(origem, l)) {
        return QStringLiteral("ora_col_numero(%1, %2, %3, %4)")
            .arg(v.sql)
            .arg(l.precisao)
            .arg(l.escala)
            .arg(literal(nomeParaMensagem(*info, c.nome)));
      }
      // Only an unlimited column or a fitting literal reaches here. A text or an untyped value,
      // such as a bound parameter, is converted to a number.
      return v.tipo == Tipo::Numero ? v.sql : conversao::paraNumero(v).sql;
    case Tipo::Texto: {
      // Numbers and dates become text first, so the length limit below is applied to the text that
      // is actually stored.
      const Saida t = v.tipo == Tipo::Numero || v.tipo == Tipo::Data ? conversao::paraTexto(v) : v;
      if (l.tamanho < 0 || textoQueCabe(origem, l)) return t.sql;
      return QStringLiteral("ora_col_texto(%1, %2, %3)").arg(t.sql).arg(l.tamanho).arg(literal(nomeParaMensagem(*info, c.nome)));
    }
    case Tipo::Data:
      // Numbers are kept as they are, since dates are held as day numbers. Texts and untyped
      // values go through paraData.
      return v.tipo == Tipo::Data || v.tipo == Tipo::Numero ? v.sql : conversao::paraData(v).sql;
    default:
      return v.sql;
  }
}

}  // namespace

// The target table is the only source of the statement's scope, so SET values and the WHERE
// condition resolve unqualified columns against it.
QString Emissor::dml(const Dml& d) {
  const InfoTabela* info = nullptr;
  const QString alvo = tabela(d.tabela, &info);
  Escopo escopo;
  Fonte fonte;
  // Without an alias the table's last name part serves as the alias, so UPDATE T ... WHERE T.X = 1
  // resolves.
  fonte.apelido = d.apelido.isEmpty() ? d.tabela.last().chave() : d.apelido;
  // For a table the catalog does not know, the source is marked unknown and offers no columns.
  fonte.conhecida = info != nullptr;
  if (info) fonte.colunas = info->colunas;
  escopo.fontes.push_back(fonte);

  // Returns the position of the column in the catalog, compared case-insensitively. It returns -1
  // when the table is unknown or the column is absent, and paraColuna then leaves the value alone.
  auto indice = [&](const QString& coluna) -> qsizetype {
    if (!info) return -1;
    for (qsizetype k = 0; k < info->colunas.size(); ++k) {
      if (info->colunas[k].nome.compare(coluna, Qt::CaseInsensitive) == 0) return k;
    }
    return -1;
  };

  switch (d.tipo) {
    case Dml::Tipo::Insert: {
      QStringList colunas;
      for (const ParteNome& c : d.colunas) colunas.append(c.chave());
      // With no column list, every catalog column is filled in, in catalog order. If the table is
      // unknown as well, the list stays empty and no column names are written.
      if (colunas.isEmpty() && info) {
        for (const Coluna& c : info->colunas) colunas.append(c.nome);
      }
      QStringList nomes;
      for (const QString& c : colunas) nomes.append(aspas(c));
      QString sql = QStringLiteral("INSERT INTO ") + alvo;
      if (!nomes.isEmpty()) sql += QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + u')';
      if (d.origem) {
        QVector<Coluna> tipos;
        // A null parent means the SELECT of an INSERT sees no outer scope.
        const QString origem = consulta(*d.origem, nullptr, &tipos);
        // The rows are read as a WITH query of their own, so that each value can be
        // fitted to its column on the way in.
        QStringList valores;
        QStringList nomesOrigem;
        bool ajusta = false;
        for (qsizetype k = 0; k < colunas.size(); ++k) {
          // Positional names C1, C2, … label the columns of the WITH query that holds the source
          // rows.
          const QString nome = aspas(QStringLiteral("C%1").arg(k + 1));
          // The k-th result column's type is used; a source with fewer columns gives an untyped
          // value.
          const Saida v{nome, k < tipos.size() ? tipos[k].tipo : Tipo::Desconhecido};
          nomesOrigem.append(nome);
          valores.append(paraColuna(v, nullptr, info, indice(colunas[k])));
          // A fit is needed only if at least one value came back wrapped or converted rather than
          // as its bare name.
          ajusta = ajusta || valores.last() != nome;
        }
        // When nothing needs fitting, the plain INSERT ... SELECT is written and no WITH query is
        // registered.
        if (!ajusta) return sql + u' ' + origem;
        // Only the label is returned here. The WITH query text itself is placed in front of the
        // statement by comConsultasCom.
        const QString rotulo = novaConsultaCom(origem, u'(' + nomesOrigem.join(QStringLiteral(", ")) + u')');
        return sql + QStringLiteral(" SELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + rotulo;
      }
      const qsizetype quantos = static_cast<qsizetype>(d.valores.size());
      // Counts are checked only against an explicit or catalog column list. With neither, any
      // number of values passes.
      if (!colunas.isEmpty() && colunas.size() != quantos) {
        const bool demais = quantos > colunas.size();
        throw Error(demais ? QStringLiteral("ORA-00913: valores demais") : QStringLiteral("ORA-00947: valores insuficientes"), sql_,
                    demais ? 913 : 947);
      }
      QStringList valores;
      // VALUES expressions are emitted against an empty scope, so they cannot name columns of the
      // target.
      Escopo vazio;
      for (size_t k = 0; k < d.valores.size(); ++k) {
        // Past the end of the column list (only possible when the list is empty) the value has no
        // column to fit.
        const qsizetype i = k < static_cast<size_t>(colunas.size()) ? indice(colunas[static_cast<qsizetype>(k)]) : -1;
        valores.append(paraColuna(expr(*d.valores[k], vazio), d.valores[k].get(), info, i));
      }
      return sql + QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')';
    }
    case Dml::Tipo::Update: {
      QStringList sets;
      for (const Atribuicao& a : d.atribuicoes) {
        const qsizetype i = indice(a.coluna.chave());
        sets.append(aspas(a.coluna.chave()) + QStringLiteral(" = ") + paraColuna(expr(*a.valor, escopo), a.valor.get(), info, i));
      }
      // The alias is written with AS so that qualified names in SET and WHERE refer to the target.
      QString sql = QStringLiteral("UPDATE ") + alvo + QStringLiteral(" AS ") + aspas(fonte.apelido) + QStringLiteral(" SET ") +
                    sets.join(QStringLiteral(", "));
      if (d.onde) sql += QStringLiteral(" WHERE ") + expr(*d.onde, escopo).sql;
      return sql;
    }
    case Dml::Tipo::Delete: {
      QString sql = QStringLiteral("DELETE FROM ") + alvo + QStringLiteral(" AS ") + aspas(fonte.apelido);
      if (d.onde) sql += QStringLiteral(" WHERE ") + expr(*d.onde, escopo).sql;
      return sql;
    }
  }
  // Reached only for a kind outside the three handled above; it yields an empty statement.
  return {};
}

}  // namespace db::embutido
