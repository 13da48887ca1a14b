/*
 * Answers every request according to the responder name chosen with setResposta: the credential
 * check runs first, then one fixed reply per name, and any other name gets 404. The constructor
 * installs responder as the server's handler. The int it returns is the status the request was
 * answered with, or 0 when the connection is closed without an answer.
 */
#include "SimuladorWebhook.h"

namespace {
const QByteArray kJson = "application/json; charset=utf-8";

// Builds a flat JSON object with the status and the message under `chave`, e.g. documento("OK",
// "x") gives {"status":"OK","message":"x"}.
QByteArray documento(const char* status, const QString& mensagem, const char* chave = "message") {
  return QByteArray("{\"status\":\"") + status + "\",\"" + chave + "\":\"" + mensagem.toUtf8() + "\"}";
}
}  // namespace

QStringList SimuladorWebhook::respostas() {
  return {QStringLiteral("ok"),      QStringLiteral("mensagem"),  QStringLiteral("recusa"),    QStringLiteral("erro500"),
          QStringLiteral("proibido"), QStringLiteral("desconhecido"), QStringLiteral("nao-json"), QStringLiteral("lento"),
          QStringLiteral("gotejando"), QStringLiteral("fecha"),   QStringLiteral("enorme"),    QStringLiteral("redireciona")};
}

SimuladorWebhook::SimuladorWebhook(QObject* parent) : QObject(parent) {
  // servidor_ is a member, so the captured `this` lives as long as the server that calls it.
  servidor_.tratar = [this](const RequisicaoRecebida& r, RespostaSimulada& resposta) { return responder(r, resposta); };
}

int SimuladorWebhook::responder(const RequisicaoRecebida& r, RespostaSimulada& resposta) {
  // Credentials are checked only once a user is set, and before any responder applies. A wrong or
  // missing user or password gets 401 with a Basic challenge.
  if (!usuario_.isEmpty() && (r.usuario != usuario_ || r.senha != senha_)) {
    resposta.enviar(401, kJson, documento("Erro", QStringLiteral("Credenciais inválidas")), {{"WWW-Authenticate", "Basic realm=\"webhook\""}});
    return 401;
  }
  // resposta_ is read on every request, so a setResposta call takes effect on the next request.
  const QString& q = resposta_;
  // ok, lento, gotejando and enorme share this body and differ only in timing or size.
  const QByteArray recebida = documento("OK", mensagem);
  if (q == u"ok") return resposta.enviar(200, kJson, recebida), 200;
  if (q == u"mensagem") return resposta.enviar(200, kJson, documento("OK", mensagem, "mensagem")), 200;
  if (q == u"recusa") return resposta.enviar(200, kJson, documento("ERRO", QStringLiteral("Romaneio recusado pelo serviço"))), 200;
  if (q == u"erro500") return resposta.enviar(500, kJson, documento("Erro", QStringLiteral("Falha interna do serviço"))), 500;
  if (q == u"proibido") return resposta.enviar(403, {}, {}), 403;
  if (q == u"desconhecido") return resposta.enviar(512, "text/plain", "status desconhecido"), 512;
  if (q == u"nao-json") return resposta.enviar(200, "text/html", "<html><body>Servi\xC3\xA7o em manuten\xC3\xA7\xC3\xA3o</body></html>"), 200;
  if (q == u"lento") return resposta.enviar(200, kJson, recebida, {}, atrasoMs), 200;
  if (q == u"gotejando") return resposta.gotejar(200, kJson, recebida, gotejoMs), 200;
  // 0 reports that no status line was sent.
  if (q == u"fecha") return resposta.fechar(), 0;
  // The padding is leading spaces, so the body remains a JSON document after 2 MiB of whitespace.
  if (q == u"enorme") return resposta.enviar(200, kJson, QByteArray(2 * 1024 * 1024, ' ') + recebida), 200;
  if (q == u"redireciona") return resposta.enviar(302, {}, {}, {{"Location", "/expedicao-nova"}}), 302;
  resposta.enviar(404, "text/plain", "responder desconhecido");
  return 404;
}
