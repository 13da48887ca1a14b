/*
 * Calls the postal-code service's two operations over HTTP and turns the answers into CepStruct
 * rows. Both operations pass their parameters as typed strings (limit as xsd:int) to chamar.
 * chamar posts the envelope to the endpoint with the operation's SOAPAction and the CEP deadline,
 * and lerResposta reads the returned array.
 */
#include "IKVXCep.h"

#include "ClienteHttp.h"
#include "FalhaIntegracao.h"
#include "base/Configuracao.h"

IKVXCep::IKVXCep(const QString& endereco) {
  QString base = endereco.isEmpty() ? configuracao::valor(QStringLiteral("cep/endereco")).toString().trimmed() : endereco;
  while (base.endsWith(u'/')) base.chop(1);
  if (!base.isEmpty()) endpoint_ = QUrl(base + kCaminho);
}

// ConsultaCep gives urn:U_KVX-IKVXCep#ConsultaCep, which chamar wraps in double quotes.
QByteArray IKVXCep::acao(const QString& operacao) { return (kEspacoNomes + u'#' + operacao).toUtf8(); }

QList<CepStruct> IKVXCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) {
  return chamar(QStringLiteral("ConsultaCep"), {{QStringLiteral("pHashAut"), QStringLiteral("xsd:string"), pHashAut},
                                                {QStringLiteral("cep"), QStringLiteral("xsd:string"), cep},
                                                {QStringLiteral("pInfo"), QStringLiteral("xsd:string"), pInfo}});
}

QList<CepStruct> IKVXCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                           const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) {
  const QString texto = QStringLiteral("xsd:string");
  return chamar(QStringLiteral("ConsultaEndereco"), {{QStringLiteral("pHashAut"), texto, pHashAut},
                                                     {QStringLiteral("endereco"), texto, endereco},
                                                     {QStringLiteral("bairro"), texto, bairro},
                                                     {QStringLiteral("nome_munic"), texto, nome_munic},
                                                     {QStringLiteral("uf"), texto, uf},
                                                     {QStringLiteral("limit"), QStringLiteral("xsd:int"), QString::number(limit)},
                                                     {QStringLiteral("pInfo"), texto, pInfo}});
}

QList<CepStruct> IKVXCep::chamar(const QString& operacao, const QList<soap::Parametro>& parametros) {
  if (endpoint_.isEmpty()) throw FalhaIntegracao(QStringLiteral("O endereço do serviço de CEP não está configurado (cep/endereco)."));
  PedidoHttp pedido;
  pedido.metodo = "POST";
  pedido.url = endpoint_;
  pedido.cabecalhos = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + acao(operacao) + '"'}};
  pedido.corpo = soap::envelope(kEspacoNomes, operacao, parametros);
  pedido.temCorpo = true;
  pedido.prazoMs = clientehttp::prazoCep();
  const RespostaHttp r = clientehttp::executar(pedido);
  // Any failure reported by the HTTP client throws its message before the status is examined.
  if (r.falha != RespostaHttp::Falha::Nenhuma) throw FalhaIntegracao(r.mensagem);
  // A Fault comes with status 500: its text says more than the status.
  if (r.status == 500 || (r.status >= 200 && r.status <= 299)) return lerResposta(r.corpo);
  // Any other status, such as 404, throws and names the address in its visible form.
  throw FalhaIntegracao(QStringLiteral("O serviço de CEP %1 respondeu HTTP %2.").arg(clientehttp::enderecoVisivel(pedido.url)).arg(r.status));
}

QList<CepStruct> IKVXCep::lerResposta(const QByteArray& resposta) {
  const soap::No lista = soap::retorno(resposta);
  QList<CepStruct> ceps;
  // Each child of the return is one item. A missing field becomes an empty string, and present
  // fields are trimmed. The six fields fill CepStruct in declaration order.
  for (const soap::No& item : lista.filhos) {
    auto campo = [&](const char* nome) {
      const soap::No* f = item.filho(QString::fromLatin1(nome));
      return f ? f->texto.trimmed() : QString();
    };
    ceps.append({campo("cod_munic"), campo("cep"), campo("endereco"), campo("uf"), campo("nome_munic"), campo("bairro")});
  }
  return ceps;
}
