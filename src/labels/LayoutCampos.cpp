/*
 * Builds label text from a field-list layout with two queries. The data query opens first, so its
 * column types are known. Each layout field becomes an RPAD expression, aliased X plus its record
 * number, in a select wrapped around that query's text. Each row of that select then becomes
 * lines, one per record. literal and identificador quote texts and names for the SQL, and
 * ligarValores binds parameters by name.
 */
#include "LayoutCampos.h"

#include "db/Query.h"
#include "db/Sentencas.h"

namespace {

const QString kArquivo = QStringLiteral("LayoutEtiqueta");

QString literal(const QString& texto) {
  QString t = texto;
  // Single quotes are doubled inside the literal: O'Neil becomes 'O''Neil'.
  return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString identificador(const QString& nome) {
  QString n = nome;
  // Double quotes are doubled and letter case is kept, since a quoted name must match the column
  // exactly.
  return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The record a column of the generated select belongs to: its name up to the first
// "_" (a data layer that renames repeated names appends "_" and a counter).
QString registroDaColuna(const QString& nome) {
  // "X1" has no underscore and stays "X1"; a renamed "X1_1" gives "X1" too, so both columns fall
  // in record 1.
  const qsizetype sublinhado = nome.indexOf(u'_');
  return sublinhado < 0 ? nome : nome.left(sublinhado);
}

}  // namespace

// Every code unit up to U+0020 counts as a blank, so \r, \t and other control characters are
// trimmed as well as spaces.
QString aparar(const QString& texto) {
  qsizetype inicio = 0;
  qsizetype fim = texto.size();
  while (inicio < fim && texto[inicio].unicode() <= u' ') ++inicio;
  while (fim > inicio && texto[fim - 1].unicode() <= u' ') --fim;
  return texto.mid(inicio, fim - inicio);
}

void ligarValores(db::Query& q, const QVariantMap& valores) {
  for (db::Param& p : q.params()) {
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
      // The first map key that matches, ignoring case, wins; a parameter with no matching key is
      // left untouched.
      if (it.key().compare(p.name(), Qt::CaseInsensitive) == 0) {
        p.setValue(it.value());
        break;
      }
    }
  }
}

// Fields are kept in the order Q_Campos returns its rows.
LayoutCampos::LayoutCampos(qint64 idLayout) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("Q_Campos")));
  q.paramByName(QStringLiteral("id_layout_exp")).setAsInteger(idLayout);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    campos_.append(CampoLayout{static_cast<int>(q.fieldByName(QStringLiteral("ORDEM_REGISTRO")).asInteger()),
                               q.fieldByName(QStringLiteral("TIPO")).asString(), q.fieldByName(QStringLiteral("FORMATO")).asString(),
                               static_cast<int>(q.fieldByName(QStringLiteral("TAMANHO")).asInteger()),
                               q.fieldByName(QStringLiteral("CONTEUDO")).asString()});
  }
}

void LayoutCampos::montarColunaLayout(const CampoLayout& campo, db::Query& Q_SQL, QString& TempSQL) {
  // Every field of record 3 gets the alias X3, which is what linhas later groups by; the ") "
  // closes the RPAD opened below.
  const QString alias = QStringLiteral(") AS X") + QString::number(campo.ordemRegistro);
  const QString tamanho = QString::number(campo.tamanho);
  QString coluna;
  // Any tipo other than exactly "V" is a fixed text padded or cut to tamanho.
  if (campo.tipo != u"V") {
    coluna = QStringLiteral("RPAD(") + literal(campo.conteudo) + QStringLiteral(", ") + tamanho + alias;
    // A fixed text starts a new line of the statement, as the plant's generated text did.
    if (!TempSQL.isEmpty()) TempSQL += u'\r';
  } else {
    // The data query's column, found in any letter case; the select names it exactly.
    const db::Field* f = &Q_SQL.fieldByName(campo.conteudo);
    const QString nome = identificador(campo.conteudo);
    // The expression follows the data query's column type, so Q_SQL must be open before this is
    // called.
    switch (f->dataType()) {
      case db::Tipo::Numero:
        // TO_CHAR with NLS_NUMERIC_CHARACTERS ',.' gives a decimal comma and a dot for grouping,
        // and TRIM removes the blank it leaves for the sign before RPAD pads.
        coluna = QStringLiteral("RPAD(TRIM(TO_CHAR(") + nome + QStringLiteral(", ") + literal(campo.formato) +
                 QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.''')), ") + tamanho + alias;
        break;
      case db::Tipo::Data:
        coluna = QStringLiteral("RPAD(TO_CHAR(") + nome + QStringLiteral(" , ") + literal(campo.formato) + QStringLiteral("), ") +
                 tamanho + alias;
        break;
      case db::Tipo::Texto:
        coluna = QStringLiteral("RPAD(") + nome + QStringLiteral(", ") + tamanho + alias;
        break;
      default:
        // A column of any other type adds nothing to TempSQL, not even a separator.
        return;
    }
  }
  // The first column opens the select; later ones follow ", ". A fixed text after another column
  // reads "\r, RPAD('A', 5) AS X2".
  TempSQL += TempSQL.isEmpty() ? QStringLiteral("SELECT /*PRG #7843*/ ") + coluna : QStringLiteral(", ") + coluna;
}

QString LayoutCampos::gerarSelect(db::Query& Q_SQL, const std::optional<QString>& semColunas) const {
  QString TempSQL;
  for (const CampoLayout& c : campos_) montarColunaLayout(c, Q_SQL, TempSQL);
  // The replacement select is used only when no field gave a column and semColunas is set.
  if (TempSQL.isEmpty() && semColunas) return *semColunas + QStringLiteral(" FROM (") + Q_SQL.sqlText() + u')';
  // Otherwise the data query's text is wrapped even when TempSQL is empty, giving a statement that
  // starts at "   FROM (".
  return TempSQL + QStringLiteral("   FROM (") + Q_SQL.sqlText() + u')';
}

QStringList LayoutCampos::linhas(db::Query& Q_SQL2, const std::function<void(QString&)>& aoColetar) {
  QStringList saida;
  for (Q_SQL2.first(); !Q_SQL2.eof(); Q_SQL2.next()) {
    QString texto;
    QString registro;
    for (int k = 0; k < Q_SQL2.fieldCount(); ++k) {
      const db::Field& f = Q_SQL2.field(k);
      const QString deste = registroDaColuna(f.fieldName());
      // A new record closes the line so far. Columns X1, X1_1 and X2 give two lines per row: X1
      // and X1_1 joined, then X2.
      if (k > 0 && deste != registro) {
        saida << aparar(texto);
        texto.clear();
      }
      registro = deste;
      texto += f.asString();
      // The callback runs after every column with the line built so far, and its edits carry into
      // the next column.
      if (aoColetar) aoColetar(texto);
    }
    saida << aparar(texto);
  }
  return saida;
}

QStringList LayoutCampos::gerar(const QString& sql, const QVariantMap& valores, const std::optional<QString>& semColunas,
                                const QMap<QString, QString>& valoresDaLinha, int* linhasDados) const {
  db::Query Q_SQL(QStringLiteral("Data_Base"));
  Q_SQL.setSql(sql);
  ligarValores(Q_SQL, valores);
  Q_SQL.open();
  if (linhasDados) *linhasDados = Q_SQL.recordCount();
  QVariantMap valores2 = valores;
  // Row values are read from the open data query's current row, the first one, and only when it
  // has rows.
  if (!Q_SQL.isEmpty()) {
    for (auto it = valoresDaLinha.constBegin(); it != valoresDaLinha.constEnd(); ++it) {
      if (const db::Field* f = Q_SQL.findField(it.value())) valores2.insert(it.key(), f->value());
    }
  }
  db::Query Q_SQL2(QStringLiteral("Data_Base"));
  // gerarSelect reads Q_SQL's column types, so Q_SQL must stay open until here.
  Q_SQL2.setSql(gerarSelect(Q_SQL, semColunas));
  // valores2 holds the caller's values plus the row's; insert replaces any caller value of the
  // same key.
  ligarValores(Q_SQL2, valores2);
  Q_SQL2.open();
  return linhas(Q_SQL2);
}
