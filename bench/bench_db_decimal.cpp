// The price of NUMBER as the server computes it, on a sum over a shift's shipped boxes:
//  - binary: SQLite's own sum and arithmetic (what the engine did before: 25.299999999999997);
//  - normalised (the engine's choice): integers exact, decimals brought back to 15
//    significant digits at every step and in every aggregate;
//  - exact decimal (the option measured and not taken): each value's shortest decimal
//    digits worked as a 128-bit integer with a scale, converted back at every step.
#include "bench_db.h"

#include <QElapsedTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

__extension__ typedef __int128 int128;

// m × 10^-e.
struct Decimal {
  int128 m = 0;
  int e = 0;
};

int128 potencia(int k) {
  int128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

Decimal deReal(double x) {
  char texto[48];
  const auto r = std::to_chars(texto, texto + sizeof texto - 1, x, std::chars_format::scientific);
  *r.ptr = '\0';  // the exponent is read up to here
  const char* p = texto;
  const bool negativo = *p == '-';
  if (negativo) ++p;
  int128 m = 0;
  int digitos = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    m = m * 10 + (*p - '0');
    ++digitos;
  }
  int e = (digitos - 1) - std::atoi(p + 1);
  if (e < 0) {
    m *= potencia(-e);
    e = 0;
  }
  return {negativo ? -m : m, e};
}

double paraReal(Decimal d) {
  while (d.e > 0 && d.m % 10 == 0) {
    d.m /= 10;
    --d.e;
  }
  const int128 limite = static_cast<int128>(1) << 53;
  if (d.e <= 22 && d.m < limite && d.m > -limite) return static_cast<double>(static_cast<long long>(d.m)) / std::pow(10.0, d.e);
  char texto[80];
  std::snprintf(texto, sizeof texto, "%.17ge-%d", static_cast<double>(d.m), d.e);
  return std::strtod(texto, nullptr);
}

Decimal alinhado(Decimal a, int e) { return {a.m * potencia(e - a.e), e}; }

Decimal somar(Decimal a, Decimal b) {
  const int e = std::max(a.e, b.e);
  return {alinhado(a, e).m + alinhado(b, e).m, e};
}

Decimal multiplicar(Decimal a, Decimal b) { return {a.m * b.m, a.e + b.e}; }

void decMais(sqlite3_context* ctx, int, sqlite3_value** a) {
  sqlite3_result_double(ctx, paraReal(somar(deReal(sqlite3_value_double(a[0])), deReal(sqlite3_value_double(a[1])))));
}
void decVezes(sqlite3_context* ctx, int, sqlite3_value** a) {
  sqlite3_result_double(ctx, paraReal(multiplicar(deReal(sqlite3_value_double(a[0])), deReal(sqlite3_value_double(a[1])))));
}
// The engine's aggregate memory is aligned for 8 bytes, a 128-bit integer wants 16.
void decSomaPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  void* p = sqlite3_aggregate_context(ctx, sizeof(Decimal));
  Decimal s;
  std::memcpy(&s, p, sizeof s);
  s = somar(s, deReal(sqlite3_value_double(a[0])));
  std::memcpy(p, &s, sizeof s);
}
void decSomaFim(sqlite3_context* ctx) {
  void* p = sqlite3_aggregate_context(ctx, sizeof(Decimal));
  Decimal s;
  std::memcpy(&s, p, sizeof s);
  sqlite3_result_double(ctx, paraReal(s));
}

// The best of a few runs: time per row and the value.
QString medir(sqlite3* db, const char* sql, int linhas) {
  sqlite3_stmt* s = preparar(db, QString::fromLatin1(sql));
  qint64 melhor = -1;
  QString valor;
  for (int k = 0; k < 5; ++k) {
    QElapsedTimer t;
    t.start();
    sqlite3_step(s);
    const qint64 ns = t.nsecsElapsed();
    valor = QString::number(sqlite3_column_double(s, 0), 'g', 17);
    sqlite3_reset(s);
    if (melhor < 0 || ns < melhor) melhor = ns;
  }
  sqlite3_finalize(s);
  return QStringLiteral("%1 ms (%2 ns por linha) = %3")
      .arg(melhor / 1e6, 0, 'f', 1)
      .arg(static_cast<double>(melhor) / linhas, 0, 'f', 0)
      .arg(valor);
}

}  // namespace

void somaDecimal(db::embutido::ConexaoEmbutida& c, int linhas) {
  c.executar(QStringLiteral("CREATE TABLE TAVRO_VEN.LOTE_EXPEDIDO (ID NUMBER(12) PRIMARY KEY, PESO NUMBER(12,3))"));
  sqlite3* db = c.nativo();
  bruto(db, "BEGIN");
  sqlite3_stmt* s = preparar(db, QStringLiteral("INSERT INTO \"TAVRO_VEN.LOTE_EXPEDIDO\" VALUES (?1, ?2)"));
  for (int k = 1; k <= linhas; ++k) {
    // Weights of three decimals, the plant's scales' resolution.
    sqlite3_bind_int(s, 1, k);
    sqlite3_bind_double(s, 2, std::round((10.0 + (k % 1000) / 100.0 + (k % 7) / 1000.0) * 1000) / 1000);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  bruto(db, "COMMIT");
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(db, "dec_mais", 2, flags, nullptr, decMais, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "dec_vezes", 2, flags, nullptr, decVezes, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "dec_sum", 1, flags, nullptr, nullptr, decSomaPasso, decSomaFim, nullptr);

  const QString servidor = c.tradutor().traduzir(QStringLiteral("SELECT SUM(PESO) FROM TAVRO_VEN.LOTE_EXPEDIDO"))->sql;
  const QString contaServidor =
      c.tradutor().traduzir(QStringLiteral("SELECT SUM(PESO * 2 + 0.1) FROM TAVRO_VEN.LOTE_EXPEDIDO"))->sql;
  saida() << QStringLiteral("soma de %1 caixas expedidas (peso com 3 casas):\n").arg(linhas);
  saida() << "  SUM binário do SQLite:       " << medir(db, "SELECT sum(PESO) FROM \"TAVRO_VEN.LOTE_EXPEDIDO\"", linhas) << '\n';
  saida() << "  SUM do servidor (escolhido): " << medir(db, servidor.toUtf8().constData(), linhas) << '\n';
  saida() << "  SUM decimal exato:           " << medir(db, "SELECT dec_sum(PESO) FROM \"TAVRO_VEN.LOTE_EXPEDIDO\"", linhas)
          << '\n';
  saida() << QStringLiteral("SUM(PESO * 2 + 0.1), duas contas por linha:\n");
  saida() << "  binário do SQLite:           "
          << medir(db, "SELECT sum(PESO * 2 + 0.1) FROM \"TAVRO_VEN.LOTE_EXPEDIDO\"", linhas) << '\n';
  saida() << "  do servidor (escolhido):     " << medir(db, contaServidor.toUtf8().constData(), linhas) << '\n';
  saida() << "  decimal exato:               "
          << medir(db, "SELECT dec_sum(dec_mais(dec_vezes(PESO, 2), 0.1)) FROM \"TAVRO_VEN.LOTE_EXPEDIDO\"", linhas) << '\n';
  saida().flush();
}

}  // namespace bench
