#pragma once

// What the engine's registered functions share: reading the engine's values with the
// server's implicit conversions, writing results back, and turning a failure into the
// statement's error. Only the Funcoes*.cpp files include it.

#include "../Error.h"
#include "Numeros.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace db::embutido {

class ConexaoEmbutida;

namespace apoio {

inline bool nulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool ehTexto(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_TEXT; }

// A value as text: numbers in the session's format ("12,5"), NULL as empty.
QString texto(sqlite3_value* v);
// The server's implicit conversion to a number: ORA-01722 for a text that is none.
numeros::Numero numero(sqlite3_value* v);
double real(sqlite3_value* v);
// The server's implicit conversion of a text in the session's date format
// ("dd/mm/yyyy [hh:nn:ss]") to a date, as days; numbers are dates already.
double data(sqlite3_value* v);
[[noreturn]] void erroDeData(const QString& texto);

void resultadoTexto(sqlite3_context* ctx, const QString& s);  // empty text is NULL
void resultadoNumero(sqlite3_context* ctx, const numeros::Numero& n);  // ORA-01426 past the range
void resultadoReal(sqlite3_context* ctx, double d);
void resultado(sqlite3_context* ctx, const QVariant& v);
QVariant variante(sqlite3_value* v);

inline ConexaoEmbutida* conexao(sqlite3_context* ctx) { return static_cast<ConexaoEmbutida*>(sqlite3_user_data(ctx)); }

// Runs a function body, turning a failure into the engine's error for the statement.
template <typename F>
void protegido(sqlite3_context* ctx, F&& corpo) {
  try {
    corpo();
  } catch (const Error& e) {
    const QByteArray m = e.mensagem().toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

struct Definicao {
  const char* nome;
  int argumentos;
  void (*f)(sqlite3_context*, int, sqlite3_value**);
  bool pura;
};
void registrar(sqlite3* db, ConexaoEmbutida* c, const Definicao* defs, size_t quantas);

// The groups of functions, one file each.
void registrarTexto(sqlite3* db, ConexaoEmbutida* c);
void registrarNumeros(sqlite3* db, ConexaoEmbutida* c);
void registrarDatas(sqlite3* db, ConexaoEmbutida* c);

}  // namespace apoio

#define FUNCAO(nome) void nome(sqlite3_context* ctx, [[maybe_unused]] int n, [[maybe_unused]] sqlite3_value** a)
#define CORPO(...) ::db::embutido::apoio::protegido(ctx, [&] { __VA_ARGS__; })

}  // namespace db::embutido
