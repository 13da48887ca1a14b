#include "AlvoTraducao.h"

#include "db/Error.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace fuzz {

namespace {

// A small plant whose names the statements can meet: the dialect's fixtures.
db::embutido::ConexaoEmbutida& planta() {
  static QTemporaryDir pasta;
  static std::shared_ptr<db::embutido::ConexaoEmbutida> c = [] {
    auto nova = db::embutido::ConexaoEmbutida::abrir({pasta.filePath(QStringLiteral("fuzz.db")), {}, std::nullopt, true});
    const QString fixtures = qEnvironmentVariable("EXPEDICAO_FIXTURES", QStringLiteral(EXPEDICAO_FIXTURES_PADRAO));
    for (const QString& nome : {QStringLiteral("/db/servidor.sql"), QStringLiteral("/db/dialeto.sql")}) {
      QFile f(fixtures + nome);
      if (!f.open(QIODevice::ReadOnly)) continue;
      QString atual;
      const auto rodar = [&] {
        try {
          if (!atual.trimmed().isEmpty()) nova->executar(atual);
        } catch (const db::Error&) {
          // Both fixtures make a manifest table: the second one stays out.
        }
        atual.clear();
      };
      for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (l.startsWith(QStringLiteral("--"))) continue;
        if (!l.startsWith(u' ')) rodar();
        atual += l + u'\n';
      }
      rodar();
    }
    return nova;
  }();
  return *c;
}

}  // namespace

void traduzir(const QByteArray& entrada) {
  db::embutido::ConexaoEmbutida& c = planta();
  const QString sql = QString::fromUtf8(entrada);
  std::shared_ptr<const db::embutido::Traducao> t;
  try {
    t = c.tradutor().traduzir(sql);
  } catch (const db::Error&) {
    return;  // refused with a message: what a statement the engine does not take gets
  }
  // What the translation wrote must be something the engine reads: a syntax error there
  // is the translation's fault, never the statement's.
  QStringList escritas{t->sql};
  for (const auto& p : t->passos) escritas << p->sql;
  for (const QString& escrita : escritas) {
    if (escrita.isEmpty()) continue;
    sqlite3_stmt* s = nullptr;
    const QByteArray texto = escrita.toUtf8();
    const int rc = sqlite3_prepare_v2(c.nativo(), texto.constData(), static_cast<int>(texto.size()), &s, nullptr);
    sqlite3_finalize(s);
    const QString erro = QString::fromUtf8(sqlite3_errmsg(c.nativo()));
    if (rc != SQLITE_OK && (erro.contains(QStringLiteral("syntax error")) || erro.contains(QStringLiteral("unrecognized token")) ||
                            erro.contains(QStringLiteral("incomplete input")))) {
      std::fprintf(stderr, "tradução ilegível para o motor: %s\n  instrução: %s\n  tradução: %s\n", qPrintable(erro),
                   entrada.constData(), texto.constData());
      std::abort();
    }
  }
}

}  // namespace fuzz
