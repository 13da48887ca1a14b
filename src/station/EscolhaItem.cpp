/*
 * Picks the order item a scanned box is recorded against, using the session's items grid Q_Itens.
 * SetaItemPedido moves the grid at entry. It keeps the current row when that item accepts the
 * product or already is the product, and otherwise asks the session to move to the product's item;
 * it refuses only when that move fails. localizar later reopens Q_Localiza with one of three
 * statements and copies its current row into l.item. itemDoGrid does the same for the grid's
 * current item, using the composition statement.
 */
#include "EscolhaItem.h"

#include "SessaoEstacao.h"
#include "base/Operador.h"
#include "db/Sentencas.h"

namespace {

const QString kArquivo = QStringLiteral("EscolhaItem");

QVariant campoAtual(db::Query& q, const char* nome) {
  // A closed or empty query yields a null value, which callers read as having no current item.
  if (!q.active() || q.isEmpty()) return {};
  const db::Field* f = q.findField(QString::fromLatin1(nome));
  return f ? f->value() : QVariant();
}

}  // namespace

EscolhaItem::EscolhaItem(SessaoEstacao& sessao) : s_(sessao), consultas_(kArquivo) {
  // The default statement is kept so that abrirLocaliza can return to it when it gets an empty
  // statement name.
  SQL_Localiza = db::linhasSentenca(kArquivo, QStringLiteral("Q_Localiza"));
  Q_Localiza.setSql(SQL_Localiza);
}

bool EscolhaItem::itemAtualAceita(const QVariantMap& caixa) {
  const QVariant item = campoAtual(s_.dados().Q_Itens, "SEQUENCIAL_ITEM_PEDIDO");
  // With no current item, nothing can accept the box, so SetaItemPedido goes on to match by
  // product code.
  if (item.isNull()) return false;
  // Acceptance means only that ItemAceitaProduto returns something non-null for this item, product
  // and company.
  return !consultas_
              .valor(QStringLiteral("ItemAceitaProduto"),
                     {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item},
                      {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                      {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}})
              .isNull();
}

std::optional<Recusa> EscolhaItem::SetaItemPedido(Leitura& l) {
  const QVariantMap& caixa = l.caixaEntrada;
  // An empty box row or a shipped box leaves the grid where it is and refuses nothing.
  if (caixa.isEmpty() || caixa.value(QStringLiteral("EXPEDIDO")).toInt() == 1) return std::nullopt;
  if (itemAtualAceita(caixa)) return std::nullopt;
  const QString codigo = caixa.value(QStringLiteral("CODIGO_PRODUTO")).toString();
  if (campoAtual(s_.dados().Q_Itens, "CODIGO_PRODUTO").toString() == codigo) return std::nullopt;
  // A successful move to the product's item also counts as a match. Only when the session finds no
  // such item is the size-19 refusal built.
  if (s_.irParaItem(codigo)) return std::nullopt;
  return Recusa(QStringLiteral("O produto ") + codigo + QStringLiteral(" - ") + caixa.value(QStringLiteral("DESCRICAO")).toString() +
                    QStringLiteral(" não Pertence a este Pedido"),
                19)
      .detalhada()
      .erro();
}

void EscolhaItem::abrirLocaliza(const QString& sentenca, const QVariantMap& parametros) {
  Q_Localiza.close();
  Q_Localiza.setSql(sentenca.isEmpty() ? SQL_Localiza : db::linhasSentenca(kArquivo, sentenca));
  // Each parameter is filled from the map by its upper-cased name, and a name absent from the map
  // gets a null value.
  for (db::Param& p : Q_Localiza.params()) p.setValue(parametros.value(p.name().toUpper()));
  Q_Localiza.open();
}

void EscolhaItem::localizar(Leitura& l) {
  l.item.clear();
  l.itemSimilar = false;
  db::Query& itens = s_.dados().Q_Itens;
  const QVariant itemAtual = campoAtual(itens, "SEQUENCIAL_ITEM_PEDIDO");
  const QVariantMap parametros{{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                               {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), itemAtual},
                               {QStringLiteral("SEQUENCIAL_PRODUTO"), l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                               {QStringLiteral("CODIGO_PRODUTO"), l.codigoProduto()}};
  // With composition shown, only the composition statement is tried and no other statement
  // follows, so l.item can come back empty.
  if (s_.controles().GB_ComposicaoVisivel || s_.estado().vComposicaoCapote) {
    abrirLocaliza(QStringLiteral("Q_LocalizaComposicao"), parametros);
    l.itemSimilar = !Q_Localiza.isEmpty();
  } else {
    abrirLocaliza(QStringLiteral("Q_LocalizaSimilares"), parametros);
    if (!Q_Localiza.isEmpty()) {
      l.itemSimilar = true;
      // The item the operator chose keeps the boxes while it has room for them.
      const bool localizou = Q_Localiza.recordCount() > 1 && Q_Localiza.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), itemAtual);
      const bool atualComRestante = campoAtual(itens, "RESTANTE").toDouble() > 0;
      if (!(localizou && atualComRestante)) Q_Localiza.first();
    } else {
      // No similar row found: the default statement is used and itemSimilar stays false, so no
      // operator context is set.
      abrirLocaliza({}, parametros);
    }
  }
  l.item = ConsultasEstacao::linhaAtual(Q_Localiza);
  if (l.itemSimilar) contextoDoItem(l);
}

void EscolhaItem::itemDoGrid(Leitura& l) {
  abrirLocaliza(QStringLiteral("Q_LocalizaComposicao"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), campoAtual(s_.dados().Q_Itens, "SEQUENCIAL_ITEM_PEDIDO")}});
  l.item = ConsultasEstacao::linhaAtual(Q_Localiza);
}

void EscolhaItem::contextoDoItem(const Leitura& l) {
  Operador::ContextoLeitura c;
  c.codigo = l.CodBarra;
  // Only TIPO_UNIDADE exactly "Und" gets "0.00"; any other unit gets ",0.000".
  c.formato = l.item.value(QStringLiteral("TIPO_UNIDADE")).toString() == u"Und" ? QStringLiteral("0.00") : QStringLiteral(",0.000");
  c.pedida = l.item.value(QStringLiteral("QUANTIDADE_PEDIDO")).toDouble();
  c.expedida = l.item.value(QStringLiteral("PESADO")).toDouble();
  c.minima = l.item.value(QStringLiteral("QUANTIDADE_MINIMA")).toDouble();
  c.maxima = l.item.value(QStringLiteral("QUANTIDADE_MAXIMA")).toDouble();
  Operador::atual().contextoEstacao(c);
}
