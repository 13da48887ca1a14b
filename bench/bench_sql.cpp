// Figures of "expedicao db sql" (printed, never judged): the time and peak memory of a
// JSON dump of 200 000 rows against the same statement stepped through SQLite's C API
// printing the same JSON, and the peak memory of 1 000 000 rows as JSON and as a table.
// Each run is a child process writing to /dev/null, measured with wait4().
//   bench_sql [plant.db]     (without a plant, one with a table of 1 000 000 rows is made)
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Rotinas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QTextStream saida(stdout);

const QString kConsulta = QStringLiteral("SELECT N, CODIGO, PESO, DATA FROM TESTE.LEITURA WHERE N < %1");

void criarPlanta(const QString& arquivo) {
  // Builds a table of 1,000,000 rows with sizes that do not come from the demo.
  auto c = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true});
  // The table is created through the connection's own statement runner. The inserts below go
  // straight to SQLite and name the table by its quoted dotted name.
  c->executar(QStringLiteral("CREATE TABLE TESTE.LEITURA (N NUMBER(10) PRIMARY KEY, CODIGO VARCHAR2(30), PESO NUMBER(12,3), DATA DATE)"));
  sqlite3* db = c->nativo();
  // All million inserts go in one transaction, and a single prepared statement is rebound for each
  // row.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO \"TESTE.LEITURA\" VALUES (?1, ?2, ?3, ?4)", -1, &s, nullptr);
  for (int n = 0; n < 1000000; ++n) {
    // Each code ends in a pair of double quotes, so the JSON writers have to escape them; e.g. n =
    // 5 gives 010000005"7".
    const QByteArray codigo = "0" + QByteArray::number(10000000 + n) + "\"7\"";
    sqlite3_bind_int(s, 1, n);
    // SQLITE_TRANSIENT makes SQLite copy the text, because codigo is destroyed at the end of each
    // pass.
    sqlite3_bind_text(s, 2, codigo.constData(), static_cast<int>(codigo.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 3, 10.0 + (n % 1000) / 100.0);
    // Day numbers with a fraction of .25 cycle over 90 consecutive days, so every date prints with
    // the time 06:00:00.
    sqlite3_bind_double(s, 4, 45000.25 + n % 90);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

struct Medida {
  double segundos = 0;
  long picoKb = 0;         // resident, the mapped pages of the database file included
  long picoAnonimoKb = 0;  // the process's own memory (heap), sampled every 5 ms
};

// Reads the RssAnon line of the child's status. It returns 0 when the file cannot be opened, for
// example after the child has been reaped, or when the line is missing.
long anonimoKb(pid_t pid) {
  FILE* f = std::fopen(QByteArray("/proc/" + QByteArray::number(pid) + "/status").constData(), "r");
  if (!f) return 0;
  char linha[256];
  long kb = 0;
  while (std::fgets(linha, sizeof linha, f)) {
    if (std::sscanf(linha, "RssAnon: %ld", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

// Runs corpo in a child whose standard output is /dev/null.
template <typename F>
Medida emFilho(F corpo) {
  QElapsedTimer relogio;
  relogio.start();
  // The child leaves through _exit with corpo's result as its status, so it does not run the
  // parent's exit handlers or flush the parent's copied buffers.
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulo = open("/dev/null", O_WRONLY);
    dup2(nulo, STDOUT_FILENO);
    _exit(corpo());
  }
  int estado = 0;
  rusage uso{};
  Medida m;
  // Polls without blocking, sampling the child's anonymous memory every 5 ms until it exits. A
  // spike shorter than one interval can therefore be missed. When wait4 returns, it fills uso with
  // the child's resources.
  while (wait4(pid, &estado, WNOHANG, &uso) == 0) {
    m.picoAnonimoKb = std::max(m.picoAnonimoKb, anonimoKb(pid));
    usleep(5000);
  }
  // A child that is killed or exits with a non-zero status stops the whole run.
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) qFatal("o processo filho falhou (%d)", estado);
  m.segundos = relogio.elapsed() / 1000.0;
  // On Linux ru_maxrss is given in kilobytes, so it is stored as is.
  m.picoKb = uso.ru_maxrss;
  return m;
}

Medida verbo(const QString& arquivo, int linhas, bool json) {
  // Runs the expedicao program found in the benchmark's own folder.
  const QByteArray programa = (QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao")).toLocal8Bit();
  const QByteArray banco = arquivo.toLocal8Bit();
  const QByteArray consulta = kConsulta.arg(linhas).toUtf8();
  return emFilho([&] {
    // All the argument strings are built before fork, so the child only points at them.
    std::vector<const char*> a{programa.constData(), "db", "sql", banco.constData(), consulta.constData()};
    if (json) a.push_back("--json");
    a.push_back(nullptr);
    execv(a[0], const_cast<char* const*>(a.data()));
    // Reached only when execv fails, and the status 127 then makes emFilho stop the run.
    return 127;
  });
}

void textoJson(std::string& b, const unsigned char* t) {
  b += '"';
  for (; *t; ++t) {
    if (*t == '"' || *t == '\\') {
      b += '\\';
      b += static_cast<char>(*t);
    } else if (*t < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", *t);
      b += u;
    } else {
      b += static_cast<char>(*t);
    }
  }
  b += '"';
}

// Days since 1899-12-30 as "yyyy-MM-dd HH:mm:ss", by the civil calendar.
void dataJson(std::string& b, double dias) {
  const auto inteiro = static_cast<long long>(std::floor(dias));
  // The fraction of the day is rounded to whole seconds; e.g. 45000.25 gives 0.25 × 86400 = 21600
  // s, printed as 06:00:00.
  const auto segundos = static_cast<long long>(std::llround((dias - inteiro) * 86400.0));
  long long z = inteiro - 25569 + 719468;  // days since 1970-01-01, then the algorithm's epoch
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2);
  char t[160];
  std::snprintf(t, sizeof t, "\"%04lld-%02lld-%02lld %02lld:%02lld:%02lld\"", y, m, d, segundos / 3600, segundos / 60 % 60,
                segundos % 60);
  b += t;
}

// The same rows through SQLite's C API, the same JSON shape, the translated statement.
Medida bruto(const QString& arquivo, const QString& traduzida) {
  const QByteArray banco = arquivo.toUtf8();
  const QByteArray sql = traduzida.toUtf8();
  return emFilho([&] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(banco.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) return 1;
    std::string b = "{\"colunas\": [{\"nome\": \"N\", \"tipo\": \"NUMBER\"}, {\"nome\": \"CODIGO\", \"tipo\": \"VARCHAR2\"}, "
                    "{\"nome\": \"PESO\", \"tipo\": \"NUMBER\"}, {\"nome\": \"DATA\", \"tipo\": \"DATE\"}],\n\"linhas\": [";
    bool primeira = true;
    while (sqlite3_step(s) == SQLITE_ROW) {
      b += primeira ? "\n[" : ",\n[";
      primeira = false;
      b += std::to_string(sqlite3_column_int64(s, 0));
      b += ", ";
      textoJson(b, sqlite3_column_text(s, 1));
      char numero[32];
      // %.15g prints the weight with up to 15 significant digits and no trailing zeros.
      std::snprintf(numero, sizeof numero, ", %.15g, ", sqlite3_column_double(s, 2));
      b += numero;
      dataJson(b, sqlite3_column_double(s, 3));
      b += ']';
      // The text is written out each time it passes 64 KiB, so the memory used stays bounded
      // however many rows there are.
      if (b.size() > 65536) {
        std::fwrite(b.data(), 1, b.size(), stdout);
        b.clear();
      }
    }
    b += "\n]}\n";
    std::fwrite(b.data(), 1, b.size(), stdout);
    std::fflush(stdout);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return 0;
  });
}

void linha(const char* rotulo, const Medida& m) {
  saida << QString::fromUtf8(rotulo).leftJustified(52) << QString::number(m.segundos, 'f', 2).rightJustified(7) << " s"
        << QString::number(m.picoKb / 1024.0, 'f', 1).rightJustified(8) << " MB de pico ("
        << QString::number(m.picoAnonimoKb / 1024.0, 'f', 1) << " MB próprios)" << Qt::endl;
}

// On equal times the first argument is kept.
Medida melhor(const Medida& a, const Medida& b) { return a.segundos <= b.segundos ? a : b; }

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  erp::instalarRotinas();
  QTemporaryDir pasta;
  QString arquivo = app.arguments().value(1);
  if (arquivo.isEmpty()) {
    arquivo = pasta.filePath(QStringLiteral("planta.db"));
    saida << "criando a planta de 1 000 000 linhas..." << Qt::endl;
    criarPlanta(arquivo);
  }
  QString traduzida;
  {
    auto c = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
    // Only the translated text of the 200,000-row statement is kept, and the connection closes
    // when the block ends.
    traduzida = c->tradutor().traduzir(kConsulta.arg(200000))->sql;
  }
  // Alternating, the best of five rounds of each after one to warm the caches.
  bruto(arquivo, traduzida);
  // Both measures start at 1e9 seconds, so the first real round always replaces them.
  Medida c{1e9}, v{1e9};
  for (int vez = 0; vez < 5; ++vez) {
    c = melhor(c, bruto(arquivo, traduzida));
    v = melhor(v, verbo(arquivo, 200000, true));
  }
  linha("API C do SQLite, 200 000 linhas em JSON", c);
  linha("db sql --json, 200 000 linhas", v);
  // The time of the command divided by the time of the C API; e.g. 3.0 s against 1.5 s prints
  // 2.00.
  saida << "  razão de tempo: " << QString::number(v.segundos / c.segundos, 'f', 2) << Qt::endl;
  linha("db sql --json, 1 000 000 linhas", verbo(arquivo, 1000000, true));
  linha("db sql (tabela), 1 000 000 linhas", verbo(arquivo, 1000000, false));
  linha("db sql --json, 1 000 linhas (memória de partida)", verbo(arquivo, 1000, true));
  return 0;
}
