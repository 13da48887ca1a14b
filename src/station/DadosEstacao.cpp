/*
 * Holds the station's grid queries over one manifest and company, both fixed at construction.
 * Orders open by manifest. Items bind to Q_Pedidos' current row, and components bind to Q_Itens'
 * current row. Each query must therefore be reopened after the one it depends on moves. Totals and
 * vehicle data are bound to the manifest only.
 */
#include "DadosEstacao.h"

#include "db/Sentencas.h"

namespace {

QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("DadosEstacao"), nome); }

}  // namespace

DadosEstacao::DadosEstacao(qint64 romaneio, qint64 empresa) : romaneio_(romaneio), empresa_(empresa) {
  // The unmodified text is kept so the ordering marker can be substituted afresh on each call.
  // Replacing the marker in the query's own text would lose it after the first call.
  pedidosDesenho_ = sentenca(QStringLiteral("Q_Pedidos"));
  Q_Pedidos.setSql(pedidosDesenho_);
  Q_Itens.setSql(sentenca(QStringLiteral("Q_Itens")));
  Q_Composicao.setSql(sentenca(QStringLiteral("Q_Composicao")));
  Q_Totalizacao_Romaneio.setSql(sentenca(QStringLiteral("Q_Totalizacao_Romaneio")));
  Q_DadosVeiculo.setSql(sentenca(QStringLiteral("Q_DadosVeiculo")));
}

void DadosEstacao::definirOrdemPedidos(bool decrescente) {
  QStringList linhas = pedidosDesenho_;
  // The marker becomes DESC or nothing, leaving the statement's own order. The query is left
  // closed, so abrirPedidos must run afterwards.
  for (QString& l : linhas) l.replace(QStringLiteral("/*FILTRO*/"), decrescente ? QStringLiteral("DESC") : QString());
  Q_Pedidos.close();
  Q_Pedidos.setSql(linhas);
}

void DadosEstacao::abrirPedidos() {
  Q_Pedidos.close();
  Q_Pedidos.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  Q_Pedidos.open();
}

void DadosEstacao::reabrirPedidos(const QVariant& pedido) {
  abrirPedidos();
  // An invalid pedido leaves the cursor where open put it. A pedido that is no longer present
  // falls back to the first row, and an empty result does nothing.
  if (pedido.isValid() && !Q_Pedidos.isEmpty() && !Q_Pedidos.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) Q_Pedidos.first();
}

// Null when the orders are closed or empty. abrirItens then binds a null order.
QVariant DadosEstacao::pedidoAtual() {
  if (!Q_Pedidos.active() || Q_Pedidos.isEmpty()) return {};
  return Q_Pedidos.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
}

void DadosEstacao::abrirItens(const QVariant& local) {
  Q_Itens.close();
  // Binds the order row current at the time of the call, so reopen the items after moving
  // Q_Pedidos.
  Q_Itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedidoAtual());
  Q_Itens.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa_);
  Q_Itens.paramByName(QStringLiteral("LOCAL")).setValue(local);
  Q_Itens.open();
}

void DadosEstacao::abrirComposicao(bool capote) {
  Q_Composicao.close();
  // With no items the component query is bound to a null item.
  Q_Composicao.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
      .setValue(Q_Itens.isEmpty() ? QVariant() : Q_Itens.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).value());
  Q_Composicao.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa_);
  Q_Composicao.paramByName(QStringLiteral("CAPOTE")).setAsInteger(capote ? 1 : 0);
  Q_Composicao.open();
}

void DadosEstacao::abrirTotais(bool imprimePesoBruto) {
  Q_Totalizacao_Romaneio.close();
  Q_Totalizacao_Romaneio.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  Q_Totalizacao_Romaneio.paramByName(QStringLiteral("IMPRIME_PESO_BRUTO")).setAsInteger(imprimePesoBruto ? 1 : 0);
  Q_Totalizacao_Romaneio.open();
}

void DadosEstacao::abrirVeiculo() {
  Q_DadosVeiculo.close();
  Q_DadosVeiculo.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  Q_DadosVeiculo.open();
}

// Independent of the manifest, and uses the ConsistenciaEntrada statement. It is true when any row
// matches.
bool DadosEstacao::cnpjDeEmpresa(const QString& cgc) {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("ConsistenciaEntrada")));
  q.paramByName(QStringLiteral("CGC")).setAsString(cgc);
  q.open();
  return !q.isEmpty();
}

// Empty when the items are closed or empty, or when the product has no classification row.
QString DadosEstacao::classificacaoProdutoAtual() {
  if (!Q_Itens.active() || Q_Itens.isEmpty()) return {};
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("ConferenciaEntrada"), QStringLiteral("ClassificacaoProduto")));
  q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(Q_Itens.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
  q.open();
  return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("TIPO_CLASSIFICACAO")).asString();
}
