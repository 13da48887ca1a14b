/*
 * Runs one outgoing HTTP exchange and waits for it on the calling thread. executar checks the
 * address and builds the TLS setup for https. It then configures a request with no redirects,
 * cache, cookies or HTTP/2, sends it with an optional one-pass body, and spins a local event loop
 * until the reply finishes. A timer and two size checks can abort the reply meanwhile. The result
 * is then classified into one RespostaHttp failure in a fixed order of precedence. The file-wide
 * flag emCurso, held by Exclusivo, refuses a second exchange while one waits.
 */
#include "ClienteHttp.h"

#include "CorpoUnico.h"
#include "base/Configuracao.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace clientehttp {

namespace {

// Shared by every call of executar; only Exclusivo sets and clears it, so it is true exactly while
// an exchange is being prepared or awaited.
bool emCurso = false;

// The authorities a service's certificate may come from: the system's, and the plant's
// own when the setting names a PEM file.
std::optional<QSslConfiguration> configuracaoTls(QString& erro) {
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
  conf.setProtocol(QSsl::SecureProtocols);
  // Only http/1.1 is offered in the TLS negotiation, matching Http2AllowedAttribute false on the
  // request.
  conf.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
  // The system's authorities are read from disk in a tenth of a second: once per process.
  static const QList<QSslCertificate> doSistema = QSslConfiguration::systemCaCertificates();
  // A setting that names a readable PEM file adds its authorities to the system's. A named file
  // with no readable certificate makes the whole https request fail instead of using the system's
  // set alone.
  QList<QSslCertificate> autoridades = doSistema;
  const QString arquivo = configuracao::valor(QStringLiteral("integracao/autoridades")).toString();
  if (!arquivo.isEmpty()) {
    const QList<QSslCertificate> proprias = QSslCertificate::fromPath(arquivo, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (proprias.isEmpty()) {
      erro = QStringLiteral("o arquivo de autoridades %1 não tem certificados legíveis").arg(arquivo);
      return std::nullopt;
    }
    autoridades += proprias;
  }
  conf.setCaCertificates(autoridades);
  return conf;
}

// Only the first error of the list chooses the text. An empty list (the handshake failed without a
// certificate complaint) gets the generic negotiation message, and several chain problems collapse
// into one "not trusted" text.
QString causaTls(const QList<QSslError>& erros) {
  if (erros.isEmpty()) return QStringLiteral("falha na negociação da conexão segura");
  switch (erros.first().error()) {
    case QSslError::HostNameMismatch: return QStringLiteral("o certificado apresentado não é deste servidor");
    case QSslError::CertificateExpired: return QStringLiteral("o certificado do servidor está vencido");
    case QSslError::CertificateNotYetValid: return QStringLiteral("o certificado do servidor ainda não é válido");
    case QSslError::CertificateRevoked: return QStringLiteral("o certificado do servidor foi revogado");
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
      return QStringLiteral("o certificado do servidor não vem de uma autoridade confiável");
    default: return QStringLiteral("certificado do servidor inválido (%1)").arg(erros.first().errorString());
  }
}

// Appended by executar only when the request had a body that may have left, and only to the
// time-out and network-failure messages, never to refusal, TLS or oversize.
const QString kPodeTerChegado =
    QStringLiteral(" O documento pode ter chegado ao serviço; a próxima gravação o envia de novo com a mesma identificação.");

// Status stays 0 and podeTerChegado false; used only for failures found before anything is sent.
RespostaHttp falha(RespostaHttp::Falha tipo, const QString& mensagem) {
  RespostaHttp r;
  r.falha = tipo;
  r.mensagem = mensagem;
  return r;
}

// Marks the exchange as running for as long as it waits; a second one would start inside
// the first one's wait, which the module never does.
class Exclusivo {
 public:
  // Throws instead of waiting. It lives as a local of executar, so the destructor clears the flag
  // on every exit after it, normal or by exception.
  Exclusivo() {
    if (emCurso) throw std::logic_error("uma requisição a um serviço começou enquanto outra aguardava resposta");
    emCurso = true;
  }
  ~Exclusivo() { emCurso = false; }
};

}  // namespace

QString enderecoVisivel(const QUrl& url) {
  return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

RespostaHttp executar(const PedidoHttp& pedido) {
  // Credentials written into the URL are dropped; only pedido.usuario and pedido.senha
  // authenticate, and no message can show them.
  QUrl url = pedido.url;
  url.setUserInfo({});
  const QString endereco = enderecoVisivel(url);
  const QString esquema = url.scheme().toLower();
  // Checked before Exclusivo is created, so a bad address or unreadable authority file returns
  // without touching emCurso.
  if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https")) {
    return falha(RespostaHttp::Falha::Endereco, QStringLiteral("Endereço de serviço inválido: %1 (somente http e https).").arg(endereco));
  }
  QString erroTls;
  std::optional<QSslConfiguration> tls;
  if (esquema == u"https") {
    tls = configuracaoTls(erroTls);
    if (!tls) return falha(RespostaHttp::Falha::Tls, QStringLiteral("Conexão segura com %1 impossível: %2.").arg(endereco, erroTls));
  }

  Exclusivo exclusivo;
  QNetworkAccessManager rede;
  // Set both on the manager and on the request: a 3xx comes back as an ordinary status with its
  // body and is not followed.
  rede.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  QNetworkRequest req(url);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  if (tls) req.setSslConfiguration(*tls);
  req.setRawHeader("Connection", "close");
  // Asking for an uncompressed answer makes kRespostaMaxima count the bytes as they travel.
  req.setRawHeader("Accept-Encoding", "identity");
  // Caller headers are applied after the defaults; setRawHeader replaces a header of the same
  // name, so a caller can override Connection or Accept-Encoding.
  for (const auto& [nome, valor] : pedido.cabecalhos) req.setRawHeader(nome, valor);
  if (!pedido.usuario.isEmpty()) {
    // user:password joined, encoded as UTF-8 and then Base64, and sent up front without waiting
    // for a challenge.
    req.setRawHeader("Authorization", "Basic " + (pedido.usuario + u':' + pedido.senha).toUtf8().toBase64());
  }

  CorpoUnico* corpo = nullptr;
  QNetworkReply* resposta = nullptr;
  if (pedido.temCorpo) {
    // Parented to rede, so the body object is destroyed with the manager when executar returns.
    corpo = new CorpoUnico(pedido.corpo, &rede);
    // A sequential body with its length is streamed as it is, never copied into a buffer
    // that Qt could send again.
    req.setHeader(QNetworkRequest::ContentLengthHeader, pedido.corpo.size());
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    resposta = rede.sendCustomRequest(req, pedido.metodo, corpo);
  } else {
    resposta = rede.sendCustomRequest(req, pedido.metodo);
  }

  QEventLoop laco;
  QByteArray recebido;
  QList<QSslError> errosTls;
  RespostaHttp::Falha propria = RespostaHttp::Falha::Nenhuma;
  bool enviou = false;
  // Keeps only the first reason. abort() then finishes the reply, and that quits the loop, so a
  // later oversize after a time-out still reports the time-out.
  auto interromper = [&](RespostaHttp::Falha motivo) {
    if (propria == RespostaHttp::Falha::Nenhuma) propria = motivo;
    resposta->abort();
  };
  QTimer prazo;
  prazo.setSingleShot(true);
  // Each connection uses resposta as context, so all of them vanish with the reply.
  QObject::connect(&prazo, &QTimer::timeout, resposta, [&] { interromper(RespostaHttp::Falha::TempoEsgotado); });
  // Becomes true at the first progress report with a byte sent and never goes back.
  QObject::connect(resposta, &QNetworkReply::uploadProgress, resposta, [&](qint64 enviados, qint64) { enviou = enviou || enviados > 0; });
  QObject::connect(resposta, &QNetworkReply::metaDataChanged, resposta, [&] {
    // Rejects by the declared length before any body arrives, e.g. Content-Length 2000000 >
    // 1048576. An answer without that header is caught only by the running count below.
    if (resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kRespostaMaxima) {
      interromper(RespostaHttp::Falha::Excessiva);
    }
  });
  QObject::connect(resposta, &QNetworkReply::readyRead, resposta, [&] {
    recebido += resposta->readAll();
    // The running total decides, e.g. chunks adding up to 1048577 bytes abort with Excessiva.
    if (recebido.size() > kRespostaMaxima) interromper(RespostaHttp::Falha::Excessiva);
  });
  // Errors are only recorded, never ignored, so the handshake fails and this list feeds causaTls.
  QObject::connect(resposta, &QNetworkReply::sslErrors, resposta, [&](const QList<QSslError>& e) { errosTls = e; });
  QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
  prazo.start(pedido.prazoMs);
  // A reply already finished skips the loop. While waiting, keyboard and mouse events stay queued;
  // timers and other events still run.
  if (!resposta->isFinished()) laco.exec(QEventLoop::ExcludeUserInputEvents);
  prazo.stop();
  // Collects bytes that arrived without a last readyRead; skipped after an own abort so oversized
  // or late data is not kept.
  if (propria == RespostaHttp::Falha::Nenhuma && resposta->bytesAvailable() > 0) recebido += resposta->readAll();

  RespostaHttp r;
  r.podeTerChegado = enviou || (corpo && corpo->lido());
  // 0 when no HTTP status line was received.
  const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError erro = resposta->error();
  const QString chegada = pedido.temCorpo && r.podeTerChegado ? kPodeTerChegado : QString();
  // Own aborts are tested first because abort() leaves the reply with a cancel error that would
  // otherwise be reported as Rede.
  if (propria == RespostaHttp::Falha::TempoEsgotado) {
    r.falha = propria;
    // Seconds shown with %g formatting: 12000 ms gives "12 s", 12500 gives "12.5 s".
    r.mensagem = QStringLiteral("O serviço %1 não respondeu em %2 s (tempo esgotado).").arg(endereco).arg(pedido.prazoMs / 1000.0) + chegada;
  } else if (propria == RespostaHttp::Falha::Excessiva) {
    r.falha = propria;
    r.mensagem = QStringLiteral("A resposta de %1 passa de 1 MiB e foi recusada.").arg(endereco);
  } else if (erro == QNetworkReply::ConnectionRefusedError) {
    r.falha = RespostaHttp::Falha::Recusada;
    r.mensagem = QStringLiteral("Conexão recusada por %1: o serviço não está no ar.").arg(endereco);
  } else if (erro == QNetworkReply::SslHandshakeFailedError || !errosTls.isEmpty()) {
    r.falha = RespostaHttp::Falha::Tls;
    r.mensagem = QStringLiteral("Conexão segura com %1 recusada: %2.").arg(endereco, causaTls(errosTls));
  } else if (status > 0) {
    r.status = status;
    r.corpo = recebido;
  } else {
    r.falha = RespostaHttp::Falha::Rede;
    switch (erro) {
      case QNetworkReply::RemoteHostClosedError:
      // ContentReSendError means Qt needed to send the request again and could not, since the body
      // was read once; it is treated like a closed connection.
      case QNetworkReply::ContentReSendError:
        r.mensagem = QStringLiteral("O serviço %1 encerrou a conexão sem responder.").arg(endereco) + chegada;
        break;
      case QNetworkReply::HostNotFoundError:
        r.mensagem = QStringLiteral("Servidor do serviço %1 não encontrado.").arg(endereco);
        break;
      default:
        r.mensagem = QStringLiteral("Falha de comunicação com %1: %2.").arg(endereco, resposta->errorString()) + chegada;
    }
  }
  // Connections are cut before deletion so no lambda holding references to this call's locals can
  // run during it; the reply is deleted while rede still exists.
  QObject::disconnect(resposta, nullptr, nullptr, nullptr);
  delete resposta;
  return r;
}

namespace {
// A non-numeric, zero or negative setting falls back to the default, e.g. "0" gives 30000 for the
// webhook.
int prazo(const char* chave, int padrao) {
  bool ok = false;
  const int ms = configuracao::valor(QString::fromLatin1(chave), padrao).toInt(&ok);
  return ok && ms > 0 ? ms : padrao;
}
}  // namespace

int prazoWebhook() { return prazo("integracao/prazo_webhook_ms", 30000); }
int prazoGateway() { return prazo("integracao/prazo_gateway_ms", 12000); }
int prazoCep() { return prazo("integracao/prazo_cep_ms", 10000); }

}  // namespace clientehttp
