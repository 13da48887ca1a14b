/*
 * Turns a parameter list into a live session: conectar picks a factory from a registry built on
 * first use, and every session it opens is recorded by address as a weak reference so that
 * sessaoDoHandle can check a handle passed in from elsewhere. Statements run through executarCom,
 * which prepares, binds by name and reports the rows changed, all through the Conexao and Comando
 * interfaces.
 */
#include "Driver.h"

#include "Error.h"

#include <QHash>
#include <algorithm>
#include "embutido/ConexaoEmbutida.h"
#include "odbc/ConexaoOdbc.h"

namespace db {

namespace {
QMap<QString, FabricaConexao>& drivers() {
  // Built by the lambda the first time drivers() is called, so registrarDriver can add to or
  // replace the two built-in entries.
  static QMap<QString, FabricaConexao> mapa = [] {
    QMap<QString, FabricaConexao> m;
    // The embedded ERP database: "SERVER NAME" is its file. A "PASSWORD" line, even an
    // empty one, makes the engine check the account; without it the session is local.
    m.insert(QStringLiteral("EMBUTIDO"), [](const Parametros& p) -> std::shared_ptr<Conexao> {
      embutido::ConexaoEmbutida::Opcoes o;
      o.arquivo = p.value(QStringLiteral("SERVER NAME"));
      o.usuario = p.value(QStringLiteral("USER NAME"));
      // Presence, not content, decides: without the key o.senha is left as the options' default.
      if (p.contains(QStringLiteral("PASSWORD"))) o.senha = p.value(QStringLiteral("PASSWORD"));
      // How long, in seconds, a write waits for another station's ("0,5" or "0.5").
      bool ok = false;
      // "0,5" and "0.5" both read as 0.5 and give 500 ms; empty, unreadable or negative text
      // leaves the default wait, and anything over 3600 is capped at 3600 s.
      const double espera = QString(p.value(QStringLiteral("ESPERA BLOQUEIO"))).replace(u',', u'.').toDouble(&ok);
      if (ok && espera >= 0) o.esperaMs = static_cast<int>(std::min(espera, 3600.0) * 1000);
      return embutido::ConexaoEmbutida::abrir(o);
    });
    // A production server through ODBC: statements go unchanged.
    m.insert(QStringLiteral("ORACLE"), [](const Parametros& p) -> std::shared_ptr<Conexao> {
      // The whole parameter map goes to the ODBC layer untouched.
      return odbc::ConexaoOdbc::abrir(p);
    });
    return m;
  }();
  return mapa;
}
}  // namespace

// Lines without "=" are skipped; the key is trimmed and upper-cased but the value is kept as
// written, so "User Name= sa" gives "USER NAME" → " sa". A repeated key keeps the later line's
// value.
Parametros parametrosDeLinhas(const QStringList& linhas) {
  Parametros p;
  for (const QString& linha : linhas) {
    const qsizetype igual = linha.indexOf(u'=');
    if (igual < 0) continue;
    p.insert(linha.left(igual).trimmed().toUpper(), linha.mid(igual + 1));
  }
  return p;
}

void ligarPorNome(Comando& comando, const QVariantMap& valores) {
  for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
    // The key is upper-cased to match parametros(); a value the statement never names is dropped
    // without error.
    const qsizetype i = comando.parametros().indexOf(it.key().toUpper());
    if (i >= 0) comando.ligar(static_cast<int>(i), it.value());
  }
}

qint64 executarCom(Conexao& conexao, const QString& sql, const QVariantMap& valores) {
  // The prepared command lives only for this call; its row count is read before it is destroyed.
  std::unique_ptr<Comando> c = conexao.preparar(sql);
  ligarPorNome(*c, valores);
  c->executar();
  return c->linhasAfetadas();
}

void registrarDriver(const QString& nome, FabricaConexao fabrica) {
  // Names are stored upper-case, matching the lookup in conectar; a second registration under the
  // same name replaces the first.
  drivers().insert(nome.toUpper(), std::move(fabrica));
}

namespace {
// Weak references, so this table never keeps a session alive; an entry whose session has ended
// only answers null.
QHash<const void*, std::weak_ptr<Conexao>>& sessoes() {
  static QHash<const void*, std::weak_ptr<Conexao>> s;
  return s;
}
}  // namespace

void registrarSessao(const std::shared_ptr<Conexao>& sessao) {
  auto& s = sessoes();
  // Expired entries are purged on each registration so that the table does not grow with sessions
  // long closed.
  for (auto it = s.begin(); it != s.end();) it = it->expired() ? s.erase(it) : std::next(it);
  // A new session at the address of a dead one overwrites its entry.
  s.insert(sessao.get(), sessao);
}

std::shared_ptr<Conexao> sessaoDoHandle(const void* handle) {
  // An unknown address yields an empty weak reference, so an unknown handle and a dead session
  // both end in the same Error.
  std::shared_ptr<Conexao> sessao = sessoes().value(handle).lock();
  if (!sessao) throw Error(QStringLiteral("Database handle owned by a different session"));
  return sessao;
}

std::shared_ptr<Conexao> conectar(const Parametros& parametros) {
  QString nome = parametros.value(QStringLiteral("DRIVER NAME")).toUpper();
  // A list with no DRIVER NAME line, or an empty one, uses the embedded engine.
  if (nome.isEmpty()) nome = QStringLiteral("EMBUTIDO");
  auto it = drivers().find(nome);
  if (it == drivers().end()) throw Error(QStringLiteral("Driver de banco de dados não disponível: %1").arg(nome));
  std::shared_ptr<Conexao> sessao = it.value()(parametros);
  // Every session opened here is registered, so sessaoDoHandle can accept its address later.
  registrarSessao(sessao);
  return sessao;
}

}  // namespace db
