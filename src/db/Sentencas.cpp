/*
 * Loads the statements declared in the .sql resources under ":/sql" once, on first use, into a
 * table keyed "file/name". sentenca() looks a statement up there and throws db::Error when it is
 * absent. linhasSentenca() splits that text into lines, and sentencasDeclaradas() returns every
 * entry in hash order.
 */
#include "Sentencas.h"

#include "Error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace db {

namespace {

QList<SentencaDeclarada> lerArquivo(const QString& caminho) {
  QList<SentencaDeclarada> lista;
  QFile f(caminho);
  // A file that cannot be opened contributes no statements instead of failing the load.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return lista;
  // completeBaseName drops only the last suffix, so "vendas.sql" gives "vendas".
  const QString arquivo = QFileInfo(caminho).completeBaseName();
  SentencaDeclarada atual;
  auto fechar = [&] {
    if (!atual.nome.isEmpty()) {
      atual.texto = atual.texto.trimmed();
      lista.append(atual);
    }
  };
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QString l = linha.trimmed();
    // After trimming, "-- @Clientes" starts a statement named "Clientes"; mid(4) skips the four
    // marker characters.
    if (l.startsWith(QStringLiteral("-- @"))) {
      fechar();
      atual = SentencaDeclarada{arquivo, l.mid(4).trimmed(), {}};
      continue;
    }
    // Lines before the first heading are dropped. Body lines keep their indentation, and only the
    // finished text is trimmed in fechar().
    if (!atual.nome.isEmpty()) atual.texto += linha + u'\n';
  }
  // The last statement has no heading after it, so it is closed here.
  fechar();
  return lista;
}

const QHash<QString, SentencaDeclarada>& indice() {
  // A function-local static, built once by the lambda on the first call; C++ makes that
  // initialisation thread-safe.
  static const QHash<QString, SentencaDeclarada> mapa = [] {
    QHash<QString, SentencaDeclarada> m;
    QDirIterator it(QStringLiteral(":/sql"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // When the same file/name pair is declared twice, the later insert replaces the earlier one.
      for (const SentencaDeclarada& s : lerArquivo(it.next())) m.insert(s.arquivo + u'/' + s.nome, s);
    }
    return m;
  }();
  return mapa;
}

}  // namespace

QString sentenca(const QString& arquivo, const QString& nome) {
  auto it = indice().constFind(arquivo + u'/' + nome);
  if (it == indice().constEnd()) throw Error(QStringLiteral("Instrução %1/%2 não declarada").arg(arquivo, nome));
  return it->texto;
}

QStringList linhasSentenca(const QString& arquivo, const QString& nome) { return sentenca(arquivo, nome).split(u'\n'); }

QList<SentencaDeclarada> sentencasDeclaradas() { return indice().values(); }

}  // namespace db
