#include "PacoteItemPedidoLote.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

const QString kTriangular = QStringLiteral("TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.RECEPCAO_TRIANGULAR");

QVariantMap parametro(const char* nome, const QVariant& valor) { return {{QLatin1String(nome), valor}}; }

// The newest stock record of the box that is in stock, not cancelled, in a warehouse of
// the order's company (or in none).
QVariant caixaEmEstoque(Sessao& s, const QString& caixa, qint64 empresa) {
  return s.valor(QStringLiteral("SELECT MAX(L.ID_LOTE_ENTRADA) FROM TAVRO_PCP.LOTE_ENTRADA L "
                                "WHERE L.NUMERO_CAIXA = :CAIXA AND L.EXPEDIDO = 0 AND NVL(L.CANCELADO, 0) = 0 "
                                "AND (L.CODIGO_ALMOXARIFADO IS NULL OR EXISTS (SELECT 1 FROM TAVRO_MAT.ALMOXARIFADO A "
                                "WHERE A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA))"),
                 {{QStringLiteral("CAIXA"), caixa}, {QStringLiteral("EMPRESA"), empresa}});
}

// In a triangular export the boxes were received from a third party for this order: they
// may lie in any warehouse. Returns the stock record and the reception item.
QVariantList caixaDaRecepcaoTriangular(Sessao& s, const QString& caixa, qint64 pedido) {
  const QVector<QVariantList> r = s.consultar(
      QStringLiteral("SELECT L.ID_LOTE_ENTRADA, IR.ID_ITEM_RECEPCAO_PRODUTO "
                     "FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.ITEM_RECEPCAO_PRODUTO IR, TAVRO_VEN.RECEPCAO_PRODUTO RP "
                     "WHERE L.NUMERO_CAIXA = :CAIXA AND L.EXPEDIDO = 0 AND NVL(L.CANCELADO, 0) = 0 "
                     "AND IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO "
                     "AND RP.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO AND RP.TIPO_RECEPCAO = 'X' "
                     "AND RP.SEQUENCIAL_PEDIDO_EXPORT_LOCAL = :PEDIDO ORDER BY L.ID_LOTE_ENTRADA DESC"),
      {{QStringLiteral("CAIXA"), caixa}, {QStringLiteral("PEDIDO"), pedido}});
  return r.isEmpty() ? QVariantList() : r.first();
}

// Ties the item's rows that have no stock record yet to their box: the stock record
// reads as shipped from now on. A row whose box is not in stock stays untied.
void vincularCaixas(Sessao& s, qint64 item, qint64 pedido, qint64 empresa, bool triangular) {
  const QVector<QVariantList> novas =
      s.consultar(QStringLiteral("SELECT ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA FROM TAVRO_VEN.ITEM_PEDIDO_LOTE "
                                 "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM AND ID_LOTE_ENTRADA IS NULL "
                                 "AND NUMERO_CAIXA IS NOT NULL ORDER BY ID_ITEM_PEDIDO_LOTE"),
                  parametro("ITEM", item));
  for (const QVariantList& linha : novas) {
    const QString caixa = linha[1].toString();
    QVariant lote = caixaEmEstoque(s, caixa, empresa);
    QVariant itemRecepcao;
    if (lote.isNull() && triangular) {
      const QVariantList recebida = caixaDaRecepcaoTriangular(s, caixa, pedido);
      lote = recebida.value(0);
      itemRecepcao = recebida.value(1);
    }
    if (lote.isNull()) continue;
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO_LOTE SET ID_LOTE_ENTRADA = :LOTE, "
                              "ID_ITEM_RECEPCAO_PRODUTO = NVL(:RECEPCAO, ID_ITEM_RECEPCAO_PRODUTO) "
                              "WHERE ID_ITEM_PEDIDO_LOTE = :LINHA"),
               {{QStringLiteral("LOTE"), lote}, {QStringLiteral("RECEPCAO"), itemRecepcao}, {QStringLiteral("LINHA"), linha[0]}});
    s.executar(QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1, ID_ITEM_PEDIDO_LOTE = :LINHA "
                              "WHERE ID_LOTE_ENTRADA = :LOTE"),
               {{QStringLiteral("LOTE"), lote}, {QStringLiteral("LINHA"), linha[0]}});
  }
}

// A shipped stock record is held by its shipped-box row; when a reversal deletes the row
// the database clears the link, and the box is in stock again.
void devolverAoEstoque(Sessao& s) {
  s.executar(QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET EXPEDIDO = 0 "
                            "WHERE ID_ITEM_PEDIDO_LOTE IS NULL AND EXPEDIDO = 1"));
}

// Shipped units and weight of the item. The second and later rows of one composed
// (capote) read carry parts of the same piece: they add weight, not units.
void atualizarTotais(Sessao& s, qint64 item) {
  s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET "
                            "QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(NVL(L.QUANTIDADE, 1)), 0) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L "
                            "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND L.ID_ITEM_PEDIDO_LOTE_CAPOTE IS NULL), "
                            "QUANTIDADE_PESO = (SELECT NVL(SUM(NVL(L.PESO, 0)), 0) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L "
                            "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM) "
                            "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
             parametro("ITEM", item));
}

QVariant atualizaItemPedido(Sessao& s, const Argumentos& a) {
  const qint64 item = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Item do pedido"));
  const QVector<QVariantList> dono =
      s.consultar(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA FROM TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P "
                                 "WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"),
                  parametro("ITEM", item));
  if (dono.isEmpty()) recusar(QStringLiteral("Item de pedido %1 não encontrado.").arg(item));
  // "The next update is a triangular reception": the mark serves one update only.
  const bool triangular = s.estado(kTriangular).toInt() == 1;
  s.definirEstado(kTriangular, 0);
  // The second argument (1 after a new box) asks for the same work.
  vincularCaixas(s, item, dono[0][0].toLongLong(), dono[0][1].toLongLong(), triangular);
  devolverAoEstoque(s);
  atualizarTotais(s, item);
  return {};
}

QVariant setRecepcaoTriangular(Sessao& s, const Argumentos& a) {
  s.definirEstado(kTriangular, inteiro(argumento(a, 0)).value_or(0) != 0 ? 1 : 0);
  return {};
}

// The item that holds the substitute `produto` shipped for `origem`, created on demand.
qint64 itemSimilar(Sessao& s, qint64 origem, const QVariant& produto) {
  const QVariant existente =
      s.valor(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM TAVRO_VEN.ITEM_PEDIDO "
                             "WHERE SEQUENCIAL_ITEM_PEDIDO_ORIGEM = :ORIGEM AND SEQUENCIAL_PRODUTO = :PRODUTO"),
              {{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("PRODUTO"), produto}});
  if (!existente.isNull()) return existente.toLongLong();
  const qint64 novo = s.valor(QStringLiteral("SELECT TAVRO_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL")).toLongLong();
  s.executar(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, EXPEDIDO, MODO_EMBARQUE, ROTULO, "
                            "PRECO_UNITARIO, SEQUENCIAL_ITEM_PEDIDO_ORIGEM) "
                            "SELECT :NOVO, I.SEQUENCIAL_PEDIDO, :PRODUTO, 0, 0, 0, 1, I.MODO_EMBARQUE, 'SIMILAR', "
                            "I.PRECO_UNITARIO, I.SEQUENCIAL_ITEM_PEDIDO FROM TAVRO_VEN.ITEM_PEDIDO I "
                            "WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ORIGEM"),
             {{QStringLiteral("NOVO"), novo}, {QStringLiteral("PRODUTO"), produto}, {QStringLiteral("ORIGEM"), origem}});
  return novo;
}

// Substitutes shipped for an item are invoiced as themselves: their rows move to an item
// of their own product, which takes over the quantity they fulfilled (units for a unit
// item, weight for a weight item) from the original item's quantity to invoice.
QVariant atualizaPedidoSimilar(Sessao& s, const Argumentos& a) {
  const qint64 pedido = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Pedido"));
  const QVector<QVariantList> trocas = s.consultar(
      QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO, L.SEQUENCIAL_PRODUTO, "
                     "SUM(DECODE(PR.TIPO_UNIDADE_MEDIDA, 'U', NVL(L.QUANTIDADE, 1), NVL(L.PESO, 0))) "
                     "FROM TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.ITEM_PEDIDO_LOTE L, TAVRO_VEN.PRODUTO PR "
                     "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO_ORIGEM IS NULL "
                     "AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND L.SEQUENCIAL_PRODUTO <> I.SEQUENCIAL_PRODUTO "
                     "AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                     "GROUP BY I.SEQUENCIAL_ITEM_PEDIDO, L.SEQUENCIAL_PRODUTO ORDER BY 1, 2"),
      parametro("PEDIDO", pedido));
  for (const QVariantList& t : trocas) {
    const qint64 origem = t[0].toLongLong();
    const qint64 similar = itemSimilar(s, origem, t[1]);
    const QVariantMap p{{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("SIMILAR"), similar},
                        {QStringLiteral("PRODUTO"), t[1]}, {QStringLiteral("QTDE"), t[2]}};
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :SIMILAR "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :ORIGEM AND SEQUENCIAL_PRODUTO = :PRODUTO"),
               p);
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE = QUANTIDADE + :QTDE, "
                              "QUANTIDADE_FATURAR = QUANTIDADE_FATURAR + :QTDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SIMILAR"),
               p);
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = NVL(QUANTIDADE_FATURAR, QUANTIDADE) - :QTDE "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :ORIGEM"),
               p);
    atualizarTotais(s, origem);
    atualizarTotais(s, similar);
  }
  return {};
}

// Puts the substitutes back under the items they were shipped for and removes the items
// that held them.
QVariant desfazerPedidoSimilar(Sessao& s, const Argumentos& a) {
  const qint64 pedido = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Pedido"));
  const QVector<QVariantList> similares =
      s.consultar(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_ITEM_PEDIDO_ORIGEM, QUANTIDADE_FATURAR "
                                 "FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                 "AND SEQUENCIAL_ITEM_PEDIDO_ORIGEM IS NOT NULL ORDER BY 1"),
                  parametro("PEDIDO", pedido));
  for (const QVariantList& sim : similares) {
    const QVariantMap p{{QStringLiteral("SIMILAR"), sim[0]}, {QStringLiteral("ORIGEM"), sim[1]}, {QStringLiteral("QTDE"), sim[2]}};
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :ORIGEM "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :SIMILAR"),
               p);
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO_LOG SET SEQUENCIAL_ITEM_PEDIDO = :ORIGEM "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :SIMILAR"),
               p);
    s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = QUANTIDADE_FATURAR + NVL(:QTDE, 0) "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :ORIGEM"),
               p);
    s.executar(QStringLiteral("DELETE FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SIMILAR"), p);
    atualizarTotais(s, sim[1].toLongLong());
  }
  return {};
}

}  // namespace

void PacoteItemPedidoLote::registrar() {
  const QString pacote = QStringLiteral("TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.");
  pacotes::registrar(pacote + QStringLiteral("ATUALIZA_ITEM_PEDIDO"), db::Tipo::Desconhecido, 1, 2, atualizaItemPedido);
  pacotes::registrar(pacote + QStringLiteral("SET_RECEPCAO_TRIANGULAR"), db::Tipo::Desconhecido, 1, 1, setRecepcaoTriangular);
  pacotes::registrar(pacote + QStringLiteral("ATUALIZA_PEDIDO_SIMILAR"), db::Tipo::Desconhecido, 1, 1, atualizaPedidoSimilar);
  pacotes::registrar(pacote + QStringLiteral("DESFAZER_PEDIDO_SIMILAR"), db::Tipo::Desconhecido, 1, 1, desfazerPedidoSimilar);
}

}  // namespace erp::pacotes
