#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// One HTTP exchange with a service outside the plant, waited for on the station's thread
// in a local event loop that takes no keyboard or mouse input. HTTP/1.1 only, one
// connection per exchange ("Connection: close"), no redirect followed, http and https
// only, TLS verified against the system's authorities and those of the setting
// "integracao/autoridades" (a PEM file). The whole exchange has a deadline; an answer
// over 1 MiB is refused. Nothing is ever sent twice.
struct PedidoHttp {
  QByteArray metodo = "GET";
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> cabecalhos;
  // HTTP Basic, sent with the request itself (no challenge awaited); empty user: none.
  QString usuario;
  QString senha;
  QByteArray corpo;
  bool temCorpo = false;
  int prazoMs = 30000;
};

struct RespostaHttp {
  enum class Falha {
    Nenhuma,        // an HTTP answer arrived (any status)
    Endereco,       // not an http or https address
    Recusada,       // the service's port refused the connection
    TempoEsgotado,  // the deadline passed
    Tls,            // the service's certificate was not accepted
    Excessiva,      // the answer was larger than the module accepts
    Rede,           // any other failure of the connection
  };
  Falha falha = Falha::Nenhuma;
  int status = 0;
  QByteArray corpo;
  QString mensagem;  // the failure in Portuguese, naming the address and the cause
  // The request left in whole or in part before the failure: the service may have it.
  bool podeTerChegado = false;
};

namespace clientehttp {

inline constexpr qint64 kRespostaMaxima = 1024 * 1024;

RespostaHttp executar(const PedidoHttp& pedido);

// The address as messages show it: no user information, no query.
QString enderecoVisivel(const QUrl& url);

// Deadlines of the three services, in milliseconds (settings "integracao/prazo_webhook_ms",
// "integracao/prazo_gateway_ms", "integracao/prazo_cep_ms").
int prazoWebhook();
int prazoGateway();
int prazoCep();

}  // namespace clientehttp
