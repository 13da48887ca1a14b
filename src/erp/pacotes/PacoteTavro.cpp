#include "PacoteTavro.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

const QString kEmpresa = QStringLiteral("TAVRO.PKG_TAVRO.EMPRESA");
const QString kReplicacao = QStringLiteral("TAVRO.PKG_TAVRO.MODO_REPLICACAO");

// The company the session works for: kept by the package per session, as every query
// that filters by TAVRO.PKG_TAVRO.GET_EMPRESA expects.
QVariant setEmpresa(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> empresa = inteiro(argumento(a, 0));
  s.definirEstado(kEmpresa, empresa ? QVariant(*empresa) : QVariant());
  return {};
}

QVariant getEmpresa(Sessao& s, const Argumentos&) { return s.estado(kEmpresa); }

// A record-window permission flag of the connected user; null when the ERP knows no
// rule for him (callers read it through NVL).
QVariant permissaoDoUsuario(Sessao& s, const char* coluna) {
  return s.valor(QStringLiteral("SELECT %1 FROM TAVRO.USUARIO WHERE USERNAME = USER").arg(QLatin1String(coluna)));
}

// 1 when the user may see the company: a user restricted to some companies sees only
// those; a user without restrictions sees them all.
QVariant permissaoEmpresa(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> empresa = inteiro(argumento(a, 0));
  if (!empresa) return 0;
  const QVector<QVariantList> r = s.consultar(
      QStringLiteral("SELECT COUNT(*), SUM(DECODE(CODIGO_EMPRESA, :EMPRESA, 1, 0)) "
                     "FROM TAVRO.USUARIO_EMPRESA WHERE USERNAME = USER"),
      {{QStringLiteral("EMPRESA"), *empresa}});
  const qint64 restricoes = r.value(0).value(0).toLongLong();
  return restricoes == 0 || r.value(0).value(1).toLongLong() > 0 ? 1 : 0;
}

// The embedded engine always speaks the plant's formats (dd/mm/yyyy, decimal comma):
// the session only records that the host asked for them.
QVariant setNlsParameters(Sessao& s, const Argumentos&) {
  s.definirEstado(QStringLiteral("TAVRO.NLS"), 1);
  return {};
}

// The replication switch the station turns on around writes to a stock record's
// shipping weight. Nothing replicates here; the state is kept so the calls balance.
QVariant setModoReplicacao(Sessao& s, const Argumentos& a) {
  s.definirEstado(kReplicacao, inteiro(argumento(a, 0)).value_or(0) != 0 ? 1 : 0);
  return {};
}

QVariant getModoReplicacao(Sessao& s, const Argumentos&) { return s.estado(kReplicacao).isValid() ? s.estado(kReplicacao) : 0; }

// The digits of a text (tax numbers are stored with and without punctuation).
QVariant soNumero(Sessao&, const Argumentos& a) {
  const QString t = texto(argumento(a, 0));
  QString digitos;
  for (QChar c : t) {
    if (c.isDigit()) digitos += c;
  }
  return digitos.isEmpty() ? QVariant() : QVariant(digitos);
}

}  // namespace

void PacoteTavro::registrar() {
  using db::Tipo;
  pacotes::registrar(QStringLiteral("TAVRO.SET_NLS_PARAMETERS"), Tipo::Desconhecido, 0, 0, setNlsParameters);
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.SET_EMPRESA"), Tipo::Desconhecido, 1, 1, setEmpresa);
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.GET_EMPRESA"), Tipo::Numero, 0, 0, getEmpresa);
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.GET_NO_INSERT"), Tipo::Numero, 0, 0,
                     [](Sessao& s, const Argumentos&) { return permissaoDoUsuario(s, "NO_INSERT"); });
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.GET_NO_UPDATE"), Tipo::Numero, 0, 0,
                     [](Sessao& s, const Argumentos&) { return permissaoDoUsuario(s, "NO_UPDATE"); });
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.GET_NO_DELETE"), Tipo::Numero, 0, 0,
                     [](Sessao& s, const Argumentos&) { return permissaoDoUsuario(s, "NO_DELETE"); });
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.SET_MODO_REPLICACAO"), Tipo::Desconhecido, 1, 1, setModoReplicacao);
  pacotes::registrar(QStringLiteral("TAVRO.PKG_TAVRO.GET_MODO_REPLICACAO"), Tipo::Numero, 0, 0, getModoReplicacao);
  pacotes::registrar(QStringLiteral("TAVRO.PERMISSAO_EMPRESA"), Tipo::Numero, 1, 1, permissaoEmpresa);
  pacotes::registrar(QStringLiteral("TAVRO.SO_NUMERO"), Tipo::Texto, 1, 1, soNumero);
}

}  // namespace erp::pacotes
