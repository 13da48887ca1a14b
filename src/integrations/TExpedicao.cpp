/*
 * Builds a manifest's shipping document from three queries on the shared "Data_Base" session and
 * sends it through TConexao. documento puts the head first, then the manifest's row as "dados",
 * with each order's items nested under the order and the orders under "dados". Post_Expedicao
 * checks that the resource is enabled, builds the document and sends it, returning any exception's
 * message as text. enviar turns any result other than "OK" into a thrown FalhaIntegracao.
 */
#include "TExpedicao.h"

#include "FalhaIntegracao.h"
#include "TConexao.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

// Each query is owned by dono and takes its SQL by name from this file's statements.
db::Query* consulta(QObject* dono, const QString& nome) {
  auto* q = new db::Query(QStringLiteral("Data_Base"), dono);
  q->setObjectName(nome);
  q->setSql(db::linhasSentenca(QStringLiteral("TExpedicao"), nome));
  return q;
}

}  // namespace

TExpedicao::TExpedicao(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("TExpedicao"));
  TDadosExpedicao = consulta(this, QStringLiteral("TDadosExpedicao"));
  TPedido = consulta(this, QStringLiteral("TPedido"));
  TItemPedido = consulta(this, QStringLiteral("TItemPedido"));
}

JsonOrdenado TExpedicao::documento(qint64 romaneio, const QString& AOperacao) {
  // The same number text serves as the head's id_integracao.
  const QString numero = QString::number(romaneio);
  TDadosExpedicao->close();
  TDadosExpedicao->paramByName(QStringLiteral("sequencial_romaneio")).setAsInteger(romaneio);
  TDadosExpedicao->open();
  if (TDadosExpedicao->isEmpty()) {
    throw FalhaIntegracao(QStringLiteral("Romaneio ") + numero +
                          QStringLiteral(" está incompleto, verifique o número do lacre no Encerramento!"));
  }
  // The head's operacao comes from RetornaOperacao, so "I" becomes "insert" and "D" becomes
  // "delete".
  JsonOrdenado doc = TConexao::RetornaHeadJson(kRecurso, TConexao::RetornaOperacao(AOperacao), numero);
  JsonOrdenado dados = linhaJson(*TDadosExpedicao);

  TPedido->close();
  TPedido->paramByName(QStringLiteral("sequencial_romaneio")).setAsInteger(romaneio);
  TPedido->open();
  if (TPedido->isEmpty()) throw FalhaIntegracao(QStringLiteral("Romaneio ") + numero + QStringLiteral(" não existe pedidos."));
  JsonOrdenado pedidos = JsonOrdenado::lista();
  for (TPedido->first(); !TPedido->eof(); TPedido->next()) {
    JsonOrdenado pedido = linhaJson(*TPedido);
    // The order key is dropped from the JSON. It is still read from the query's current row below
    // to fetch the items.
    pedido.remover(QStringLiteral("sequencial_pedido"));
    TItemPedido->close();
    TItemPedido->paramByName(QStringLiteral("sequencial_pedido")).setValue(TPedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value());
    TItemPedido->open();
    if (TItemPedido->isEmpty()) {
      throw FalhaIntegracao(QStringLiteral("O Pedido Número ") + TPedido->fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString() +
                            QStringLiteral(" não existe Itens, Processo parou."));
    }
    pedido.inserir(QStringLiteral("itens"), linhasJson(*TItemPedido));
    pedidos.anexar(std::move(pedido));
  }
  dados.inserir(QStringLiteral("pedidos"), std::move(pedidos));
  doc.inserir(QStringLiteral("dados"), std::move(dados));
  return doc;
}

QString TExpedicao::Post_Expedicao(const QString& ASequencial_Romaneio, const QString& AOperacao, const QString& AJsonRetorno) {
  // The status is reset first, so a disabled webhook or an early failure leaves 0.
  statusHttp = 0;
  try {
    TConexao conexao;
    if (!conexao.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
    bool ok = false;
    // Surrounding spaces are ignored: " 42 " gives 42, while "42a" is rejected.
    const qint64 romaneio = ASequencial_Romaneio.trimmed().toLongLong(&ok);
    if (!ok) throw FalhaIntegracao(QStringLiteral("Número de romaneio inválido: ") + ASequencial_Romaneio);
    const JsonOrdenado doc = documento(romaneio, AOperacao);
    const QString servico = conexao.RetornaNomeServico(kApi, kRecurso);
    // The method is always "I", that is POST. AOperacao only chooses the log label and the head's
    // operacao.
    return conexao.RequestJson(kApi, QStringLiteral("I"), servico, QString::number(romaneio), doc, statusHttp, AOperacao, AJsonRetorno);
  } catch (const std::exception& e) {
    return mensagemDeFalha(e);
  }
}

void TExpedicao::enviar(qint64 romaneio, const QString& operacao) {
  if (!tavro::RecursoIntegracaoDisponivel(kApi, kRecurso)) return;
  TExpedicao expedicao;
  // "N" makes an accepted document come back as exactly "OK", which the check below expects.
  const QString resultado = expedicao.Post_Expedicao(QString::number(romaneio), operacao, QStringLiteral("N"));
  if (resultado != u"OK") throw FalhaIntegracao(QStringLiteral("Erro ao comunicar com o WebHooks \r") + resultado);
}
