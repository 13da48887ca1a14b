// "expedicao simulador webhook|sefaz|cep": the services outside the plant played on
// 127.0.0.1, the same classes the tests start, so closing a load, the registry check and
// the postal-code lookup can be tried without them. One line per request.
#include "InterrupcaoTerminal.h"
#include "SessaoPlanta.h"
#include "Verbos.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "integrations/ConsultaCep.h"
#include "integrations/TExpedicao.h"
#include "simuladores/SimuladorCep.h"
#include "simuladores/SimuladorSefaz.h"
#include "simuladores/SimuladorWebhook.h"

#include <QEventLoop>
#include <optional>

namespace {

// The credentials the plant's module sends to the service (--banco), for the simulator
// to refuse any other; the file's name only is ever shown.
std::optional<QPair<QString, QString>> credenciais(const Chamada& c, const QString& sentenca) {
  // Without --banco the result is empty and the simulator is given no credentials to require.
  // Otherwise a plant session is opened just for this lookup and the named statement is read from
  // "VerbosIntegracao"; only the webhook's statement takes NOME_API. No row raises FalhaVerbo,
  // naming the file as it was given.
  if (!c.tem(QStringLiteral("banco"))) return std::nullopt;
  SessaoPlanta planta(c);
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(QStringLiteral("VerbosIntegracao"), sentenca));
  if (sentenca == u"CredenciaisWebhook") q.paramByName(QStringLiteral("NOME_API")).setAsString(TExpedicao::kApi);
  q.open();
  if (q.isEmpty()) throw FalhaVerbo(QStringLiteral("o banco %1 não tem as credenciais deste serviço").arg(c.texto(QStringLiteral("banco"))));
  // User and password are trimmed before being handed to the simulator.
  return QPair<QString, QString>{q.fieldByName(QStringLiteral("USUARIO")).asString().trimmed(),
                                 q.fieldByName(QStringLiteral("SENHA")).asString().trimmed()};
}

// The postal-code service's access key for the plant's database and company.
std::optional<QString> chaveCep(const Chamada& c) {
  // Empty without --banco. Otherwise the key is read while the session opened on the next line is
  // still alive.
  if (!c.tem(QStringLiteral("banco"))) return std::nullopt;
  SessaoPlanta planta(c);
  return ConsultaCep::pHashAut();
}

// Uses --responder when given, else the verb's default. The value must be one of validas; the
// error lists them joined by '|' together with the rejected text.
QString responder(const Chamada& c, const QStringList& validas, const QString& padrao) {
  const QString r = c.tem(QStringLiteral("responder")) ? c.texto(QStringLiteral("responder")) : padrao;
  if (!validas.contains(r)) throw UsoInvalido(QStringLiteral("--responder %1, não \"%2\"").arg(validas.join(u'|'), r));
  return r;
}

// Listens as the options say and runs until Ctrl+C, telling every request on its line.
int servir(Chamada& c, ServidorHttpSimulado& servidor, const std::function<bool(quint16, const QString&, const QString&)>& escutar) {
  // The port must be 0 to 65535. With --tls the certificate comes from the option and the key from
  // the first positional argument, and a missing key is refused. Without --tls any positional
  // argument is refused. A failure to listen raises FalhaVerbo with the server's own error text.
  const auto porta = static_cast<quint16>(c.inteiro(QStringLiteral("porta"), 0, 65535));
  QString certificado, chave;
  if (c.tem(QStringLiteral("tls"))) {
    certificado = c.texto(QStringLiteral("tls"));
    chave = c.argumento(0);
    if (chave.isEmpty()) throw UsoInvalido(QStringLiteral("--tls CERTIFICADO CHAVE: falta a chave"));
  } else if (!c.argumentos().isEmpty()) {
    throw UsoInvalido(QStringLiteral("argumento inesperado: ") + c.argumento(0));
  }
  if (!escutar(porta, certificado, chave)) throw FalhaVerbo(servidor.erro());
  // The URL is printed and flushed before any request line, so it is always the first line of
  // output.
  c.saida << "url: " << servidor.url() << Qt::endl;
  // c is captured by reference; this is sound because the loop below runs inside this function,
  // while c is alive.
  QObject::connect(&servidor, &ServidorHttpSimulado::linha, &servidor, [&c](const QString& l) { c.saida << l << Qt::endl; });
  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  laco.exec();
  return 0;
}

// The response mode is set first, then credentials are required only when --banco is given.
int webhook(Chamada& c) {
  SimuladorWebhook s;
  s.setResposta(responder(c, SimuladorWebhook::respostas(), QStringLiteral("ok")));
  if (const auto cred = credenciais(c, QStringLiteral("CredenciaisWebhook"))) s.exigirCredenciais(cred->first, cred->second);
  return servir(c, s.servidor(), [&](quint16 p, const QString& cert, const QString& chave) { return s.escutar(p, cert, chave); });
}

int sefaz(Chamada& c) {
  SimuladorSefaz s;
  s.setResposta(responder(c, SimuladorSefaz::respostas(), QStringLiteral("cadastro")));
  if (const auto cred = credenciais(c, QStringLiteral("CredenciaisGateway"))) s.exigirCredenciais(cred->first, cred->second);
  // A cadastros file that cannot be read is refused as bad input, with the message lerCadastros
  // filled in.
  if (c.tem(QStringLiteral("cadastros"))) {
    QString erro;
    if (!s.lerCadastros(c.texto(QStringLiteral("cadastros")), erro)) throw UsoInvalido(erro);
  }
  return servir(c, s.servidor(), [&](quint16 p, const QString& cert, const QString& chave) { return s.escutar(p, cert, chave); });
}

int cep(Chamada& c) {
  SimuladorCep s;
  s.setResposta(responder(c, SimuladorCep::respostas(), QStringLiteral("normal")));
  // The key is required only when --banco gives one.
  if (const auto chave = chaveCep(c)) s.exigirChave(*chave);
  return servir(c, s.servidor(), [&](quint16 p, const QString& cert, const QString& chave) { return s.escutar(p, cert, chave); });
}

// The options every service simulator shares. Only --banco's description differs per verb, and
// --porta defaults to 0.
QList<QCommandLineOption> opcoes(const QStringList& respostas, const QString& padrao, const QString& banco) {
  return {{QStringLiteral("porta"), QStringLiteral("a porta de 127.0.0.1 (0: uma porta livre, mostrada)"), QStringLiteral("N"),
           QStringLiteral("0")},
          {QStringLiteral("responder"), QStringLiteral("como responde: ") + respostas.join(u", "), QStringLiteral("R"), padrao},
          {QStringLiteral("tls"), QStringLiteral("fala TLS com este certificado (PEM); a chave vem em seguida"), QStringLiteral("CERTIFICADO")},
          {QStringLiteral("banco"), banco, QStringLiteral("ARQUIVO")},
          {QStringLiteral("empresa"), QStringLiteral("com --banco: a empresa"), QStringLiteral("N"), QStringLiteral("1")}};
}

// Shared notes; the sefaz verb appends its own rule for CNPJs not in the cadastros file.
const QString kNotas = QStringLiteral("Uma linha por requisição (método, caminho, resposta), nunca as credenciais. Termina com Ctrl+C.");

// The optional positional "chave" is the value servir reads as argumento(0) when --tls is given.
Verbo verboWebhook() {
  return {QStringLiteral("simulador webhook"),
          QStringLiteral("O serviço de webhook da expedição em 127.0.0.1: recebe os documentos de fechamento e estorno."),
          opcoes(SimuladorWebhook::respostas(), QStringLiteral("ok"),
                 QStringLiteral("exige o usuário e a senha do webhook deste banco da planta (senão 401)")),
          {{QStringLiteral("chave"), QStringLiteral("com --tls: a chave privada (PEM)"), Argumento::Opcional}},
          webhook,
          kNotas};
}

Verbo verboSefaz() {
  QList<QCommandLineOption> o = opcoes(SimuladorSefaz::respostas(), QStringLiteral("cadastro"),
                                       QStringLiteral("exige o usuário e a senha do gateway da empresa neste banco da planta (senão 401)"));
  o << QCommandLineOption(QStringLiteral("cadastros"),
                          QStringLiteral("as respostas do cadastro, em JSON: [{\"cnpj\", \"cStat\", \"xMotivo\", \"cadastros\": [...]}]"),
                          QStringLiteral("ARQUIVO"));
  return {QStringLiteral("simulador sefaz"),
          QStringLiteral("O gateway de documentos eletrônicos da empresa, com o cadastro da Sefaz atrás, em 127.0.0.1."),
          o,
          {{QStringLiteral("chave"), QStringLiteral("com --tls: a chave privada (PEM)"), Argumento::Opcional}},
          sefaz,
          kNotas + QStringLiteral(" Um CNPJ fora dos cadastros responde pelo oitavo dígito da raiz: 9 inativo, 8 duas inscrições, "
                                  "7 não contribuinte, os demais ativos.")};
}

Verbo verboCep() {
  return {QStringLiteral("simulador cep"),
          QStringLiteral("O serviço de CEP (SOAP) em 127.0.0.1, com uma pequena tabela de endereços."),
          opcoes(SimuladorCep::respostas(), QStringLiteral("normal"),
                 QStringLiteral("exige a chave de acesso deste banco da planta e das configurações da estação (senão uma falha SOAP)")),
          {{QStringLiteral("chave"), QStringLiteral("com --tls: a chave privada (PEM)"), Argumento::Opcional}},
          cep,
          kNotas};
}

// All three registrations run during this file's static initialization.
const RegistroVerbo registroWebhook(verboWebhook);
const RegistroVerbo registroSefaz(verboSefaz);
const RegistroVerbo registroCep(verboCep);

}  // namespace
