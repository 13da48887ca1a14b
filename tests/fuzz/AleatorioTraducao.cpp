// The fuzzer where libFuzzer is not at hand: runs every statement of the corpus and of the
// regressions once, then mutates them at random (bytes, words of the dialect, nesting,
// splices) for the time given. A crash leaves the statement that caused it in the file
// named by --falha, to be kept as a regression.
//   fuzz_traducao --segundos 20 [--semente N] [--falha arquivo] pasta...
#include "AlvoTraducao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The statement now being tried is global so the signal handler can write it out.
QByteArray atual;
// Default failure file, replaced by --falha.
QByteArray arquivoFalha = "fuzz-falha.sql";

// Async-signal-safe: the statement being tried goes to the failure file.
extern "C" void aoFalhar(int sinal) {
  // Only POSIX open, write and close are used inside the handler; O_TRUNC leaves just the last
  // statement in the file.
  const int fd = ::open(arquivoFalha.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(fd, atual.constData(), static_cast<size_t>(atual.size()));
    ::close(fd);
  }
  // The default action is restored and the signal raised again, so the process still ends by that
  // same signal.
  std::signal(sinal, SIG_DFL);
  std::raise(sinal);
}

// Fragments that mutation case 0 inserts, built once on first use.
const QList<QByteArray>& palavras() {
  static const QList<QByteArray> p = {
      "SELECT ", " FROM ", " WHERE ", " AND ", " OR ", " NOT ", "(", ")", ",", "'", "\"", ":P", " (+)", " NULL", " ROWNUM",
      " DUAL", " DECODE(", " NVL(", " NVL2(", " TO_CHAR(", " TO_DATE(", " TRUNC(", " ROUND(", " SUM(", " COUNT(*)", " || ",
      " + ", " - ", " * ", " / ", " = ", " <> ", " BETWEEN ", " IN (", " LIKE ", " IS NULL", " CASE WHEN ", " THEN ", " ELSE ",
      " END", " UNION ALL ", " MINUS ", " ORDER BY ", " GROUP BY ", " HAVING ", " DESC", " NULLS FIRST", " OVER (", " PARTITION BY ",
      " EXISTS (", " INSERT INTO ", " VALUES (", " UPDATE ", " SET ", " DELETE ", " BEGIN ", "; END;", " COMMIT;",
      " TAVRO_VEN.ROMANEIO", " TAVRO_VEN.ITEM_PEDIDO_LOTE", " TAVRO_VEN.PEDIDO", " R.SEQUENCIAL_ROMANEIO", " PESO", " DATA",
      " SYSDATE", " USER", " TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL", " CAST(", " AS NUMBER", " WITH X AS (", " 1e308", " -",
      " 12.345", " '31/02/2024'", " 'DD/MM/YYYY HH24:MI'", " /* c */", " -- c\n", " CREATE USER U IDENTIFIED BY ", " ACCOUNT LOCK",
      " CREATE TABLE T.X (A NUMBER(5,2), B VARCHAR2(3))", " CREATE VIEW T.V AS ", " MONTHS_BETWEEN(", " LPAD(", " SUBSTR(",
  };
  return p;
}

// Applies 1 to 6 random edits at a position from 0 to the length. For example, nesting with n = 3
// turns "X" into "(((X)))", and a splice keeps s up to the position and appends another statement
// from a random offset.
QByteArray mutar(QByteArray s, const QList<QByteArray>& corpus, QRandomGenerator& r) {
  const int vezes = 1 + static_cast<int>(r.bounded(6));
  for (int k = 0; k < vezes; ++k) {
    // The position may equal the length so inserts can append at the end; the byte change clamps
    // it back to the last byte.
    const qsizetype pos = s.isEmpty() ? 0 : static_cast<qsizetype>(r.bounded(static_cast<quint32>(s.size() + 1)));
    switch (r.bounded(7)) {
      case 0:  // a word of the dialect
        s.insert(pos, palavras()[static_cast<qsizetype>(r.bounded(static_cast<quint32>(palavras().size())))]);
        break;
      case 1:  // a byte changed
        if (!s.isEmpty()) s[qMin(pos, s.size() - 1)] = static_cast<char>(r.bounded(256));
        break;
      case 2: {  // a stretch removed
        const qsizetype n = static_cast<qsizetype>(r.bounded(16));
        s.remove(pos, n);
        break;
      }
      case 3: {  // a stretch repeated
        const qsizetype n = static_cast<qsizetype>(r.bounded(32));
        s.insert(pos, s.mid(pos, n));
        break;
      }
      case 4: {  // nested deeper
        const int n = 1 + static_cast<int>(r.bounded(300));
        s = QByteArray(n, '(') + s + QByteArray(n, ')');
        break;
      }
      case 5: {  // spliced with another statement
        const QByteArray& outra = corpus[static_cast<qsizetype>(r.bounded(static_cast<quint32>(corpus.size())))];
        s = s.left(pos) + outra.mid(static_cast<qsizetype>(r.bounded(static_cast<quint32>(outra.size() + 1))));
        break;
      }
      default:  // cut short
        s.truncate(pos);
    }
  }
  // Nesting and repeats grow the statement on each round, so the result is capped at 20000 bytes.
  return s.left(20000);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  double segundos = 10;
  quint32 semente = QRandomGenerator::global()->generate();
  QStringList pastas;
  const QStringList args = app.arguments();
  // Each flag takes the next argument as its value; any other argument, or a flag with no value
  // after it, is taken as a folder.
  for (qsizetype k = 1; k < args.size(); ++k) {
    if (args[k] == u"--segundos" && k + 1 < args.size()) {
      segundos = args[++k].toDouble();
    } else if (args[k] == u"--semente" && k + 1 < args.size()) {
      semente = args[++k].toUInt();
    } else if (args[k] == u"--falha" && k + 1 < args.size()) {
      arquivoFalha = args[++k].toLocal8Bit();
    } else {
      pastas << args[k];
    }
  }
  QList<QByteArray> corpus;
  for (const QString& pasta : pastas) {
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
      QFile arquivo(f.filePath());
      if (arquivo.open(QIODevice::ReadOnly)) corpus << arquivo.readAll();
    }
  }
  // Falling back to one statement keeps the random picks below from being bounded by zero.
  if (corpus.isEmpty()) corpus << "SELECT * FROM DUAL";
  // The handlers are installed before the corpus runs, so a crash on a stored statement is saved
  // too.
  for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(s, aoFalhar);

  // Each corpus statement is translated once, unchanged, before any mutation.
  for (const QByteArray& c : corpus) {
    atual = c;
    fuzz::traduzir(atual);
  }
  QRandomGenerator r(semente);
  QElapsedTimer t;
  t.start();
  qint64 tentativas = 0;
  // Each try mutates a randomly picked corpus entry; the seed is printed at the end so a run can
  // be repeated with --semente.
  while (t.elapsed() < segundos * 1000) {
    atual = mutar(corpus[static_cast<qsizetype>(r.bounded(static_cast<quint32>(corpus.size())))], corpus, r);
    fuzz::traduzir(atual);
    ++tentativas;
  }
  // Reaching here means none of the handled signals fired.
  std::printf("%lld instruções mutadas em %.0f s (semente %u), %lld do corpus: nenhuma falha\n", static_cast<long long>(tentativas),
              segundos, semente, static_cast<long long>(corpus.size()));
  return 0;
}
