/*
 * Applies an order item's shipping rules to a read box. A box is refused by throwing Recusada with
 * a message and code; the read is dropped by throwing Abort when the operator declines. verificar
 * runs the checks in a fixed order and stops at the first refusal. The order is: sales order,
 * obsolete production order, minimum weight, earliest production date, shipping criteria, then
 * today's and future production. The criterion map comes from itemPedidoCriterio, and the box's
 * data come from the read's fields and lot row. produtoNoPedido runs on its own and may move the
 * read to the grid's current item as a substitute.
 */
#include "CriteriosPedido.h"

#include "EscolhaItem.h"
#include "PerguntaEstacao.h"
#include "PessoasEstacao.h"
#include "SessaoEstacao.h"
#include "base/Abort.h"
#include "base/Configuracao.h"
#include "db/Formato.h"
#include "host/U_TAVRO.h"

namespace {

// Never returns, so code after a recusar call runs only when the rule passed.
[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }

QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

CriteriosPedido::CriteriosPedido(SessaoEstacao& sessao, EscolhaItem& escolha)
    : s_(sessao), escolha_(escolha), consultas_(QStringLiteral("CriteriosPedido")) {}

// Returns an empty map when the item has no criterion row.
QVariantMap CriteriosPedido::itemPedidoCriterio(const Leitura& l) {
  return consultas_.linha(QStringLiteral("Q_ItemPedidoCriterio"),
                          {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))}});
}

// The product counts as in the order when Q_Verifica's first column is non-null for the current
// order and the box's product code.
void CriteriosPedido::produtoNoPedido(Leitura& l) {
  const bool noPedido = !consultas_
                             .valor(QStringLiteral("Q_Verifica"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                                                                   {QStringLiteral("CODIGO_PRODUTO"), l.codigoProduto()}})
                             .isNull();
  if (noPedido || l.itemSimilar) return;
  // Answer 0 declines. Multiple-label and tendal pallet reads are dropped even after the operator
  // accepts the swap.
  if (perguntaEstacao(Operador::Pergunta::TrocaProduto, {0, 1}) == 0) throw Abort();
  const EstadoEstacao& e = s_.estado();
  if (e.LendoMultiplasEtiquetas || e.multiplas_etiquetas || e.vLendoPalletTendal) throw Abort();
  QList<PessoasEstacao::Substituto> substitutos;
  // Substitutes are listed for the product of the item selected in the grid, not for the box's
  // product.
  for (const QVariantMap& p : consultas_.linhas(QStringLiteral("Substitutos"),
                                                {{QStringLiteral("SEQUENCIAL_PRODUTO"), s_.campoItem(QStringLiteral("SEQUENCIAL_PRODUTO"))}})) {
    substitutos.append({texto(p, "CODIGO_PRODUTO"), texto(p, "DESCRICAO")});
  }
  const std::optional<QString> escolhido = s_.pessoas().escolherSubstituto(substitutos);
  if (!escolhido) throw Abort();
  // The operator must pick exactly the box's product code. Any other pick shows ProdutoDiferente
  // and drops the read.
  if (*escolhido != l.codigoProduto()) {
    perguntaEstacao(Operador::Pergunta::ProdutoDiferente, {0});
    throw Abort();
  }
  // The box goes to the item the operator is on, as the substitute of its product.
  l.trocaProduto = true;
  escolha_.itemDoGrid(l);
}

void CriteriosPedido::verificar(Leitura& l, const QVariantMap& criterio) {
  ordemVenda(l, criterio);
  // 3
  if (!criterio.value(QStringLiteral("ID_TABELA_PCP")).isNull()) {
    recusar(Recusa(QStringLiteral("Critério de expedição usado no item é obsoleto! (Ordem de Produção)"), 26).detalhada());
  }
  // 4
  const QVariant minimo = criterio.value(QStringLiteral("PESO_MINIMO_EXPEDICAO"));
  // A null minimum skips the rule, and a weight equal to the minimum passes. Example: minimum 20
  // and box 18.5 gives "Peso(18,500)..." with code 25, assuming the formatter uses a decimal
  // comma.
  if (!minimo.isNull() && minimo.toDouble() > l.campos.peso) {
    recusar(Recusa(QStringLiteral("Peso(") + db::formato::numero(l.campos.peso, QStringLiteral("0.000")) + QStringLiteral(") inferior ao Peso Mínimo(") +
                       db::formato::numero(minimo.toDouble(), QStringLiteral("0.000")) + QStringLiteral(") especificado no Pedido!"),
                   25)
                .detalhada());
  }
  // 5
  const QDate aPartir = criterio.value(QStringLiteral("DATA_VALIDADE")).toDate();
  // The criterion's DATA_VALIDADE acts as the earliest allowed production date, and a null date
  // skips the rule. Example: 10/03 fixed and a box produced on 09/03 is refused with code 25.
  if (aPartir.isValid() && aPartir > l.campos.dataProducao) {
    recusar(Recusa(QStringLiteral("Data de Produção(") + data(l.campos.dataProducao) + QStringLiteral(") da Etiqueta não permitida !\rFoi fixado no Pedido datas à partir de ") +
                       data(aPartir),
                   25)
                .detalhada());
  }
  // 6
  if (criterioExpedicao(l, criterio)) return;
  // The day rules below run only when no criterion range held the box. "Today" is the server's
  // date, not the workstation's.
  const QDate hoje = tavro::DataHoraServidor().date();
  // 7
  if (criterio.value(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA")).toInt() == 0 && l.campos.dataProducao == hoje &&
      !s_.estado().produtoTerceiroManual) {
    // Reached only when the item disallows today's production, the box was produced today, and the
    // read is not a manual third-party product.
    recusar(Recusa(QStringLiteral("Não carregar produtos produzidos hoje !"), 28));
  }
  // 8
  if (s_.configuracao().venda("VALIDAR_PRODUCAO_EXPEDICAO") == 1 && l.campos.dataProducao > hoje) {
    // Applies only when the sales parameter is exactly 1. A box dated tomorrow is refused with
    // code 20.
    recusar(Recusa(QStringLiteral("Etiqueta com data de produção maior que a data do dia!"), 20).balanca());
  }
}

void CriteriosPedido::ordemVenda(Leitura& l, const QVariantMap& criterio) {
  // Any nonzero DESATIVAR_CONTRATO skips every sales-order rule.
  if (criterio.value(QStringLiteral("DESATIVAR_CONTRATO")).toInt() != 0) return;
  // Contract mode "C" is refused outright as a parameter problem, before any box data is looked
  // at.
  if (s_.estado().contrato_exportacao == u"C") {
    // The maker's support lines are the installation's to set.
    const QString suporte = configuracao::valor(QStringLiteral("Suporte/Telefones")).toString();
    recusar(Recusa(QStringLiteral("Sistema de validação de Ordem de Venda está com problemas de parametrização!\rContactar suporte Corvinel urgente ") +
                       suporte + QStringLiteral(".\rParâmetro \"Contrato Exportação\" deve ser igual a \"O\""),
                   20)
                .detalhada());
  }
  // Empty on both sides passes. An item without a sales order refuses a box produced for one. An
  // item with one needs the same id on the box. Example: item OV 10 with an empty box id is
  // refused as "produzida SEM CONTRATO".
  const QString doItem = texto(criterio, "ID_ORDEM_VENDA");
  const QString daCaixa = texto(l.lote, "ID_ORDEM_VENDA");
  if (doItem.isEmpty()) {
    if (!daCaixa.isEmpty()) {
      recusar(Recusa(QStringLiteral("Etiqueta não pode ser expedida pois pertence a Ordem de Venda ") + daCaixa, 20).detalhada());
    }
    return;
  }
  if (daCaixa == doItem) return;
  const QString produzida = daCaixa.isEmpty() ? QStringLiteral("Etiqueta lida foi produzida SEM CONTRATO")
                                              : QStringLiteral("Etiqueta lida foi produzida para a O.V. ") + daCaixa;
  // The text about where the box was produced is cut to its first 60 characters in the message.
  recusar(Recusa(QStringLiteral("Etiqueta não pertence a Ordem Venda ") + doItem + QStringLiteral(" - ") + texto(criterio, "DESCRICAO_DESTINO") +
                     QStringLiteral("\r\r") + produzida.left(60),
                 20)
              .detalhada());
}

// Q_ExisteCriterio tells whether the item has any criterion at all. Q_Criterio looks for a range
// that holds the box's production date, validity or lot.
bool CriteriosPedido::criterioExpedicao(Leitura& l, const QVariantMap& criterio) {
  const QVariant item = criterio.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
  const QVariantMap existe = consultas_.linha(QStringLiteral("Q_ExisteCriterio"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item}});
  if (existe.isEmpty()) return false;
  const QVariantMap faixa = consultas_.linha(QStringLiteral("Q_Criterio"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item},
                                                                            {QStringLiteral("DATA_PRODUCAO"), l.campos.dataProducao},
                                                                            {QStringLiteral("DATA_VALIDADE"), l.campos.dataValidade},
                                                                            {QStringLiteral("NUMERO_LOTE"), l.lote.value(QStringLiteral("NUMERO_LOTE"))}});
  if (!faixa.isEmpty()) {
    const QVariant quantidade = faixa.value(QStringLiteral("QUANTIDADE"));
    // A null QUANTIDADE sets no limit. Example: QUANTIDADE 10 with 10 already shipped gives 11 >
    // 10, a refusal; with 9 shipped, 10 > 10 is false and the box passes. The message follows
    // CRITERIO: P means production date, V means validity, anything else means lot.
    if (!quantidade.isNull() && criterio.value(QStringLiteral("QUANTIDADE_EXPEDIDO")).toDouble() + 1 > quantidade.toDouble()) {
      const QString tipo = texto(faixa, "CRITERIO");
      const QString m = tipo == u"P"   ? QStringLiteral("Caixas excedidas na Data de Produção ") + data(l.campos.dataProducao) + u'!'
                        : tipo == u"V" ? QStringLiteral("Caixas excedidas na Data de Validade ") + data(l.campos.dataValidade) + u'!'
                                       : QStringLiteral("Caixas excedidas no Número de Lote ") + texto(l.lote, "NUMERO_LOTE") + u'!';
      recusar(Recusa(m, 20));
    }
    return true;
  }
  // No range held the box, so it is outside the item's criterion. The kind is read from the first
  // existing criterion row.
  const QString tipo = texto(existe, "CRITERIO");
  if (tipo == u"P") {
    if (l.campos.dataProducao == tavro::DataHoraServidor().date()) {
      // A production-date criterion falls back to the day rules for a box produced today when
      // today's production is allowed or the read is manual third-party. In that case false is
      // returned and verificar continues to rules 7 and 8.
      if (criterio.value(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA")).toInt() != 0 || s_.estado().produtoTerceiroManual) return false;
      recusar(Recusa(QStringLiteral("Data de Produção da caixa fora do \"Critério de Expedição\" e não está permitido carregar produtos "
                                    "produzidos hoje !"),
                     26)
                  .detalhada());
    }
    // Every other production-date miss, including past dates, is refused with code 15.
    recusar(Recusa(QStringLiteral("Produto com Data de Produção fora da especificação dos critérios do pedido!"), 15).detalhada().balanca());
  }
  if (tipo == u"V") {
    recusar(Recusa(QStringLiteral("Produto com Data de Validade fora da especificação dos critérios do pedido!"), 15).detalhada().balanca());
  }
  recusar(Recusa(QStringLiteral("Produto com Número de Lote fora da especificação dos critérios do pedido!"), 15).detalhada().balanca());
}
