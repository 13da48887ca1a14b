/*
 * Registers on one SQLite connection the session functions (clock, user, uid, sequences and the
 * USERENV context), then the text, number and date groups, then one SQL function per server
 * routine. Each session function reaches its state through conexao(ctx), the connection object
 * given at registration, so the values follow that connection. All server routines share one entry
 * point, chamarRotina. It finds its routine and connection in the user data SQLite hands back,
 * turns the SQL arguments into a QVariantList and sets the routine's return value as the result.
 */
#include "FuncoesOracle.h"

#include "ConexaoEmbutida.h"
#include "FuncoesApoio.h"
#include "Rotinas.h"

#include <QFileInfo>
#include <QSysInfo>

namespace db::embutido {

namespace {

using namespace apoio;

// ---------------------------------------------------------------- session

FUNCAO(f_sysdate) { CORPO(resultadoReal(ctx, conexao(ctx)->agora())); }
FUNCAO(f_user) { CORPO(resultadoTexto(ctx, conexao(ctx)->usuario())); }
FUNCAO(f_uid) { CORPO(sqlite3_result_int64(ctx, conexao(ctx)->uid())); }

// ora_nextval(sequence) or, where a statement names the sequence more than once,
// ora_nextval(sequence, statement, occurrence): every occurrence in one row gives the
// same number, as on the server.
FUNCAO(f_nextval) {
  CORPO({
    ConexaoEmbutida* c = conexao(ctx);
    if (n == 1) return sqlite3_result_int64(ctx, c->proximoValor(texto(a[0])));
    sqlite3_result_int64(ctx, c->proximoValorDaLinha(texto(a[0]), texto(a[1]), sqlite3_value_int(a[2])));
  });
}
FUNCAO(f_currval) { CORPO(sqlite3_result_int64(ctx, conexao(ctx)->valorAtual(texto(a[0])))); }

QString contexto(ConexaoEmbutida* c, const QString& chave) {
  // Keys are compared upper case, so 'session_user' and 'SESSION_USER' agree; a key not listed
  // gives an empty text.
  const QString k = chave.toUpper();
  if (k == u"SESSION_USER" || k == u"CURRENT_USER" || k == u"CURRENT_SCHEMA") return c->usuario();
  // The database name is the file name without its directory or last suffix, upper cased; for
  // example, a file erp.db gives ERP.
  if (k == u"DB_NAME" || k == u"INSTANCE_NAME") return QFileInfo(c->arquivo()).completeBaseName().toUpper();
  if (k == u"SERVER_HOST" || k == u"HOST" || k == u"TERMINAL") return QSysInfo::machineHostName();
  // USER is read first, and USERNAME is used only when USER is unset.
  if (k == u"OS_USER") return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  if (k == u"LANGUAGE") return QStringLiteral("BRAZILIAN PORTUGUESE_BRAZIL.WE8MSWIN1252");
  // Derived from the connection object's address, so it stays fixed for one connection and has at
  // most six digits.
  if (k == u"SESSIONID") return QString::number(reinterpret_cast<quintptr>(c) % 1000000);
  return {};
}

FUNCAO(f_sys_context) {
  // Only the USERENV namespace is answered, matched in any case; any other namespace gives NULL.
  CORPO({
    if (texto(a[0]).compare(u"USERENV", Qt::CaseInsensitive) != 0) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, contexto(conexao(ctx), texto(a[1])));
  });
}
FUNCAO(f_userenv) { CORPO(resultadoTexto(ctx, contexto(conexao(ctx), texto(a[0])))); }

// ---------------------------------------------------------------- server routines

struct UsoRotina {
  const Rotina* rotina;
  ConexaoEmbutida* conexao;
};

// Routines are registered with arity -1, so n is whatever the call passed. The arguments are
// converted in order, and the whole call runs inside protegido.
void chamarRotina(sqlite3_context* ctx, int n, sqlite3_value** a) {
  const auto* uso = static_cast<const UsoRotina*>(sqlite3_user_data(ctx));
  protegido(ctx, [&] {
    QVariantList args;
    args.reserve(n);
    for (int k = 0; k < n; ++k) args.append(variante(a[k]));
    resultado(ctx, uso->rotina->corpo(*uso->conexao, args));
  });
}

}  // namespace

void registrarFuncoesOracle(sqlite3* db, ConexaoEmbutida* c) {
  static const Definicao defs[] = {
      {"ora_sysdate", 0, f_sysdate, false},     {"ora_user", 0, f_user, false},
      {"ora_uid", 0, f_uid, false},             {"ora_nextval", -1, f_nextval, false},
      {"ora_currval", 1, f_currval, false},     {"ora_sys_context", 2, f_sys_context, false},
      {"ora_userenv", 1, f_userenv, false},
  };
  registrar(db, c, defs, std::size(defs));
  registrarTexto(db, c);
  registrarNumeros(db, c);
  registrarDatas(db, c);
  for (const Rotina* r : rotinasRegistradas()) {
    // There is one UsoRotina per routine and connection. After registration SQLite owns it and
    // runs the deleting destructor when the function is replaced or the connection closes.
    auto* uso = new UsoRotina{r, c};
    // The QByteArray keeps the UTF-8 name alive during the call; SQLite keeps its own copy of the
    // name.
    const QByteArray nome = r->info.nome.toUtf8();
    sqlite3_create_function_v2(db, nome.constData(), -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, uso, chamarRotina, nullptr, nullptr,
                               [](void* p) { delete static_cast<UsoRotina*>(p); });
  }
}

}  // namespace db::embutido
