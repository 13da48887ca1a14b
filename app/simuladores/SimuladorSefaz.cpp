/*
 * Plays the gateway's taxpayer-registration query. responder checks Basic credentials when they
 * are set, then the path and the CNPJConsCad parameter, then by the chosen responder sends an
 * exception line, a 500, a closed connection or a retConsCad XML. Its content comes from
 * respostaPara: the entry that lerCadastros loaded for the CNPJ, or else a canned answer picked by
 * the CNPJ's eighth character. xml builds the document by string joining, passing free text
 * through texto.
 */
#include "SimuladorSefaz.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QByteArray kXml = "application/xml; charset=utf-8";

// Text as the gateway sends it when asked to encode: markup escaped, letters beyond ASCII
// as numeric references.
QString texto(const QString& t, bool entidades) {
  // toHtmlEscaped handles the markup; with entidades each non-ASCII UTF-16 unit then becomes a
  // decimal reference, so "NAÇÕES" becomes "NA&#199;&#213;ES".
  QString s = t.toHtmlEscaped();
  if (!entidades) return s;
  QString e;
  for (const QChar c : s) e += c.unicode() < 128 ? QString(c) : QStringLiteral("&#%1;").arg(c.unicode());
  return e;
}

// The value goes in as given: elemento("UF", "MT") gives "<UF>MT</UF>", and any escaping is the
// caller's.
QString elemento(const char* nome, const QString& valor) {
  return QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(nome), valor);
}

}  // namespace

QStringList SimuladorSefaz::respostas() {
  return {QStringLiteral("cadastro"), QStringLiteral("excecao"), QStringLiteral("erro500"), QStringLiteral("lento"), QStringLiteral("fecha")};
}

SimuladorSefaz::SimuladorSefaz(QObject* parent) : QObject(parent) {
  servidor_.tratar = [this](const RequisicaoRecebida& r, RespostaSimulada& resposta) { return responder(r, resposta); };
}

// Entries add to the registry already held; a repeated cnpj replaces the earlier entry. In each
// cadastro, cSit defaults to "1", endereco to true, and missing text fields to empty.
bool SimuladorSefaz::lerCadastros(const QString& arquivo, QString& erro) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("não foi possível ler ") + arquivo;
    return false;
  }
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &e);
  if (!doc.isArray()) {
    erro = QStringLiteral("%1 não é uma lista JSON de cadastros: %2").arg(arquivo, e.errorString());
    return false;
  }
  for (const QJsonValue& v : doc.array()) {
    const QJsonObject o = v.toObject();
    Resposta r;
    r.cStat = o.value(QStringLiteral("cStat")).toString();
    r.xMotivo = o.value(QStringLiteral("xMotivo")).toString();
    for (const QJsonValue& c : o.value(QStringLiteral("cadastros")).toArray()) {
      const QJsonObject x = c.toObject();
      auto s = [&](const char* k, const QString& padrao = {}) { return x.value(QString::fromLatin1(k)).toString(padrao); };
      // Positional, in Cadastro's member order, so the list must follow it.
      r.cadastros.append({s("IE"), s("cSit", QStringLiteral("1")), s("xNome"), s("xFant"), s("xLgr"), s("xCpl"), s("nro"), s("xBairro"),
                          s("xMun"), s("cMun"), s("CEP"), x.value(QStringLiteral("endereco")).toBool(true)});
    }
    registro_.insert(o.value(QStringLiteral("cnpj")).toString(), r);
  }
  return true;
}

SimuladorSefaz::Resposta SimuladorSefaz::respostaPara(const QString& cnpj) const {
  // A loaded entry always wins over the canned answers.
  if (registro_.contains(cnpj)) return registro_.value(cnpj);
  auto cadastro = [&](const QString& ie, const char* cSit) {
    return Cadastro{ie, QString::fromLatin1(cSit), QStringLiteral("CONTRIBUINTE ") + cnpj.left(8), QStringLiteral("LOJA ") + cnpj.left(8),
                    QStringLiteral("AVENIDA DAS NAÇÕES"), QString(), QStringLiteral("100"), QStringLiteral("CENTRO"),
                    QStringLiteral("CUIABÁ"), QStringLiteral("5103403"), QStringLiteral("78005000"), true};
  };
  // The eighth character chooses: for "12345679000100" it is '9', giving 111 with one cadastro in
  // cSit "0"; '8' gives 112 with two, '7' gives 259 with none, and anything else, or a CNPJ
  // shorter than eight, gives 111 with one in cSit "1".
  switch (cnpj.size() >= 8 ? cnpj[7].unicode() : u'0') {
    case u'9': return {QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"), {cadastro(QStringLiteral("130000019"), "0")}};
    case u'8':
      return {QStringLiteral("112"), QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
              {cadastro(QStringLiteral("130000027"), "0"), cadastro(QStringLiteral("130000035"), "1")}};
    case u'7': return {QStringLiteral("259"), QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), {}};
    default: return {QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"), {cadastro(QStringLiteral("130000043"), "1")}};
  }
}

QByteArray SimuladorSefaz::xml(const QString& cnpj, const QString& uf, const Resposta& r, bool entidades) {
  QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
                             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SIMULADOR</verAplic>");
  // cStat is left out when empty, as for a loaded entry without it.
  if (!r.cStat.isEmpty()) s += elemento("cStat", r.cStat);
  s += elemento("xMotivo", texto(r.xMotivo, entidades)) + elemento("UF", uf) + elemento("CNPJ", cnpj);
  for (const Cadastro& c : r.cadastros) {
    s += QStringLiteral("<infCad>") + elemento("IE", c.IE) + elemento("CNPJ", cnpj) + elemento("UF", uf) + elemento("cSit", c.cSit) +
         elemento("xNome", texto(c.xNome, entidades)) + elemento("xFant", texto(c.xFant, entidades)) +
         elemento("xRegApur", QStringLiteral("NORMAL - REGIME PERIODICO DE APURACAO")) + elemento("CNAE", QStringLiteral("4722901"));
    // The address block is written only when endereco is true, and xCpl only when non-empty.
    if (c.endereco) {
      s += QStringLiteral("<ender>") + elemento("xLgr", texto(c.xLgr, entidades));
      if (!c.xCpl.isEmpty()) s += elemento("xCpl", texto(c.xCpl, entidades));
      s += elemento("nro", texto(c.nro, entidades)) + elemento("xBairro", texto(c.xBairro, entidades)) + elemento("cMun", c.cMun) +
           elemento("xMun", texto(c.xMun, entidades)) + elemento("CEP", c.CEP) + QStringLiteral("</ender>");
    }
    s += QStringLiteral("</infCad>");
  }
  return (s + QStringLiteral("</infCons></retConsCad>")).toUtf8();
}

int SimuladorSefaz::responder(const RequisicaoRecebida& r, RespostaSimulada& resposta) {
  // Credentials are demanded only once a user is set; then both user and password must match
  // exactly.
  if (!usuario_.isEmpty() && (r.usuario != usuario_ || r.senha != senha_)) {
    resposta.enviar(401, "text/plain", "credenciais do gateway inválidas", {{"WWW-Authenticate", "Basic realm=\"edoc\""}});
    return 401;
  }
  const QUrl url(QString::fromUtf8(r.alvo));
  const QUrlQuery consulta(url);
  // The path must match exactly and CNPJConsCad must be present, even if empty.
  if (url.path() != u"/ManagerAPIWeb/nfe/conscad" || !consulta.hasQueryItem(QStringLiteral("CNPJConsCad"))) {
    resposta.enviar(404, "text/plain", "recurso desconhecido");
    return 404;
  }
  // The responder is applied only after credentials and route pass, so a bad route still gets 404
  // under "excecao", "erro500" or "fecha".
  if (resposta_ == u"excecao") {
    resposta.enviar(200, "text/plain", "EspdManNFeException|Falha na comunicação com a SEFAZ-MT; tente novamente|EXCEPTION");
    return 200;
  }
  if (resposta_ == u"erro500") return resposta.enviar(500, "text/plain", "erro interno do gateway"), 500;
  // The connection is aborted with no answer; the returned 0 is logged as "sem resposta".
  if (resposta_ == u"fecha") return resposta.fechar(), 0;
  const QString cnpj = consulta.queryItemValue(QStringLiteral("CNPJConsCad"));
  const QString uf = consulta.queryItemValue(QStringLiteral("UF"), QUrl::FullyDecoded);
  // Entities are used only when the request has an "encode" header whose value is exactly "true";
  // the header name's case does not matter, since the parser lowers names.
  const QByteArray corpo = xml(cnpj, uf, respostaPara(cnpj), r.cabecalhos.value("encode") == "true");
  // "lento" holds back the whole answer by atrasoMs.
  resposta.enviar(200, kXml, corpo, {}, resposta_ == u"lento" ? atrasoMs : 0);
  return 200;
}
