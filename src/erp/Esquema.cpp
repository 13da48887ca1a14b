/*
 * Builds the ERP schema from the .sql scripts under the :/erp/esquema resource folder, and resets
 * sequences. instrucoesDoEsquema reads each script through lerRecurso and splits it with
 * separarInstrucoes. criarEsquema runs the resulting statements in that order, then adds the
 * configuration row. reiniciarSequencia checks a sequence name before dropping and recreating the
 * sequence.
 */
#include "Esquema.h"

#include "db/Database.h"
#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace erp {

namespace {

QString lerRecurso(const QString& caminho) {
  QFile f(caminho);
  // A missing resource raises db::Error instead of yielding empty text, so schema creation stops
  // there.
  if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("Esquema do ERP ausente: %1").arg(caminho));
  return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList separarInstrucoes(const QString& script) {
  QStringList instrucoes;
  QString atual;
  const qsizetype n = script.size();
  // Trims the collected text and keeps it only when non-empty, so ";;" or a trailing ";" adds no
  // statement.
  auto fechar = [&] {
    const QString s = atual.trimmed();
    if (!s.isEmpty()) instrucoes << s;
    atual.clear();
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = script[i];
    const QChar seguinte = i + 1 < n ? script[i + 1] : QChar();
    if (c == u'-' && seguinte == u'-') {
      while (i < n && script[i] != u'\n') ++i;
      atual += u'\n';
      continue;
    }
    if (c == u'/' && seguinte == u'*') {
      const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 1;
      atual += u' ';
      continue;
    }
    if (c == u'\'' || c == u'"') {
      // A literal or quoted name runs to its closing quote; a doubled quote is a quote.
      qsizetype j = i + 1;
      // Example: in 'it''s' the doubled quote is skipped two characters at a time; an unclosed
      // quote runs j to the end of the script.
      while (j < n) {
        if (script[j] != c) {
          ++j;
        } else if (j + 1 < n && script[j + 1] == c) {
          j += 2;
        } else {
          break;
        }
      }
      atual += script.mid(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == u';') {
      fechar();
      continue;
    }
    atual += c;
  }
  fechar();
  return instrucoes;
}

QStringList instrucoesDoEsquema() {
  // Sorting by name makes the file names set the run order of the scripts.
  QStringList arquivos = QDir(QStringLiteral(":/erp/esquema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (arquivos.isEmpty()) throw db::Error(QStringLiteral("Esquema do ERP ausente dos recursos do programa"));
  QStringList instrucoes;
  for (const QString& a : arquivos) instrucoes << separarInstrucoes(lerRecurso(QStringLiteral(":/erp/esquema/") + a));
  return instrucoes;
}

void criarEsquema(db::Database& banco) {
  for (const QString& sql : instrucoesDoEsquema()) banco.execSql(sql);
  // The plant's configuration is read column by column and must always have its row.
  banco.execSql(QStringLiteral("INSERT INTO TAVRO.CONFIG_TAVRO (ID_CONFIG_TAVRO) VALUES (1)"));
}

void reiniciarSequencia(db::Database& banco, const QString& sequencia, qint64 proximo) {
  // The name goes into DDL, which takes no binds: accept only a schema-qualified name.
  static const QRegularExpression nome(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_$#]*\.[A-Za-z][A-Za-z0-9_$#]*$)"));
  // Example: "TAVRO_PCP.SQ_LOTE_ENTRADA" passes, while an unqualified name or one holding a space
  // or ";" is refused before any DDL runs.
  if (!nome.match(sequencia).hasMatch()) throw db::Error(QStringLiteral("Nome de sequência inválido: %1").arg(sequencia));
  banco.execSql(QStringLiteral("DROP SEQUENCE ") + sequencia);
  banco.execSql(QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY 1").arg(sequencia).arg(proximo));
}

}  // namespace erp
