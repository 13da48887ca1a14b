/*
 * Applies the FIFO date rule and the FIFO campaign reservations to a box read, refusing by
 * throwing Recusada. verificar reads the order's PEPS parameters and returns early for third-party
 * goods or a release. Otherwise it compares the box's date with the oldest one the queries find.
 * dias takes each threshold from the product line, falling back to the sale configuration.
 * validaCampanhaFifo runs at the end of verificar, and alone when the date rule does not apply.
 */
#include "RegraPeps.h"

#include "SessaoEstacao.h"
#include "base/Operador.h"

namespace {

// This is [[noreturn]]: every refusal here leaves the check by exception, so code after a call
// runs only when the box passed.
[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }

const QString kProducao = QStringLiteral(
    "Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas produzidas com data de Produção mais antiga disponível no estoque.");
const QString kValidade = QStringLiteral(
    "Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas produzidas com data de Validade mais antiga disponível no estoque.");

}  // namespace

RegraPeps::RegraPeps(SessaoEstacao& sessao)
    : s_(sessao), consultas_(QStringLiteral("RegraPeps")), criterios_(QStringLiteral("CriteriosPedido")) {}

// The line's days, else the company's, else none.
double RegraPeps::dias(const char* coluna, const QVariantMap& produto) {
  // A null column on the product row means the line sets nothing. For example, a null
  // DIAS_BLOQUEIO_PEPS there falls back to venda("DIAS_BLOQUEIO_PEPS").
  const QVariant daLinha = produto.value(QString::fromLatin1(coluna));
  if (!daLinha.isNull()) return daLinha.toDouble();
  return s_.configuracao().venda(coluna);
}

std::optional<QDate> RegraPeps::maisAntiga(Leitura& l, bool porValidade, int campanha) {
  const QVariant produto = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  // The boxes campaigns hold back are listed first (key list 97).
  consultas_.executar(QStringLiteral("etiquetas_campanha_fifo"), {{QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa},
                                                                   {QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                                                                   {QStringLiteral("ID_CAMPANHA_FIFO"), campanha}});
  // INCLUIR_DEVOLUCAO_PEPS is sent as 1 only when the sale setting is exactly 1, and as 0
  // otherwise.
  QVariantMap p{{QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa},
                {QStringLiteral("INCLUIR_DEVOLUCAO_PEPS"), s_.configuracao().venda("INCLUIR_DEVOLUCAO_PEPS") == 1 ? 1 : 0},
                {QStringLiteral("ID_CAMPANHA_FIFO"), campanha}};
  QVariant data;
  if (porValidade) {
    data = consultas_.valor(QStringLiteral("ValidadeMaisAntiga"), p);
  } else {
    // For production date, the start comes from the criterion of the read's order item. With no
    // criterion row, or a null start, a fixed early date is sent instead.
    const QVariant inicio = criterios_.linha(QStringLiteral("Q_ExisteCriterio"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))}})
                                .value(QStringLiteral("DATA_INICIAL"));
    p.insert(QStringLiteral("DATA_INICIAL"), inicio.isNull() ? QVariant(QDateTime(QDate(1899, 1, 1), QTime(0, 0))) : inicio);
    data = consultas_.valor(QStringLiteral("ProducaoMaisAntiga"), p);
  }
  // When no date is found there is no older box, and verificar lets the read pass.
  if (data.isNull()) return std::nullopt;
  return data.toDate();
}

void RegraPeps::verificar(Leitura& l) {
  const QVariant produto = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  const QVariantMap p = consultas_.linha(QStringLiteral("ParametrosPeps"),
                                         {{QStringLiteral("CODIGO_CLIENTE"), s_.campoPedido(QStringLiteral("CODIGO_CLIENTE"))},
                                          {QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                                          {QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                                          {QStringLiteral("CODIGO_ALMOXARIFADO"), s_.estado().codigoAlmoxarifado}});
  // Goods kept for another party leave in the order that party asks for.
  if (p.value(QStringLiteral("TERCEIROS")).toInt() == 1) return;
  // The order's release for the product lifts the rule and the campaigns.
  if (p.value(QStringLiteral("LIBERACAO_PEPS")).toInt() > 0) return;
  const int habilita = l.produto.value(QStringLiteral("HABILITA_PEPS")).toInt();
  // HABILITA_PEPS 1 selects production date and 2 selects validity. Any other value, a read
  // outside modoLeitor or a nonzero ISENTA_PEPS skips the date rule but still checks campaigns.
  if ((habilita != 1 && habilita != 2) || !s_.modoLeitor() || p.value(QStringLiteral("ISENTA_PEPS")).toInt() != 0) {
    validaCampanhaFifo(l);
    return;
  }
  const bool porValidade = habilita == 2;
  // Only the production-date check filters by the item's campaign; by validity, campanha is 0.
  const int campanha = porValidade ? 0 : l.item.value(QStringLiteral("ID_CAMPANHA_FIFO")).toInt();
  const QDate daCaixa = porValidade ? l.campos.dataValidade : l.campos.dataProducao;
  const std::optional<QDate> antiga = maisAntiga(l, porValidade, campanha);
  // Example: the oldest box is dated day 10 and this box day 15, so atraso is 5. With blocking
  // days 5 the read is refused. With alert 3 and blocking 7, only the warning shows.
  if (antiga && *antiga < daCaixa) {
    const qint64 atraso = antiga->daysTo(daCaixa);
    const QString texto = porValidade ? kValidade : kProducao;
    // Blocking is tested before the alert because recusar throws. When the delay reaches only the
    // alert days, the read goes on after the message.
    if (atraso >= dias("DIAS_BLOQUEIO_PEPS", l.produto)) recusar(Recusa(texto, 16).detalhada().comBotaoDetalhes().balanca());
    if (atraso >= dias("DIAS_ALERTA_PEPS", l.produto)) {
      // The production warning gets an extra Alerta! line; the validity warning does not.
      Operador::Mensagem m{porValidade ? texto : texto + QStringLiteral("\r\nAlerta!"), Operador::Tipo::Aviso, 16};
      m.layoutDetalhado = m.botaoDetalhes = true;
      Operador::atual().mensagemEstacao(m);
    }
  }
  validaCampanhaFifo(l);
}

void RegraPeps::validaCampanhaFifo(Leitura& l) {
  // Items already tied to a campaign, and boxes not in stock, skip the campaign check.
  if (l.item.value(QStringLiteral("ID_CAMPANHA_FIFO")).toInt() != 0 || !l.emEstoque()) return;
  const QVariant produto = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  const QList<QVariantMap> campanhas = consultas_.linhas(
      QStringLiteral("Q_CampanhaFIFO_Vigente"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}});
  // Each campaign in force for the product is checked, and the first whose reservation covers the
  // box count refuses. For example, on an eligible box with QUANTIDADE_CAIXAS 40, a reservation of
  // 50 refuses and a reservation of 30 lets it through.
  for (const QVariantMap& c : campanhas) {
    const QVariantMap caixas = consultas_.linha(QStringLiteral("Q_ItemCampanhaFifo"),
                                                {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                                                 {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa},
                                                 {QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))},
                                                 {QStringLiteral("TIPO"), c.value(QStringLiteral("TIPO"))},
                                                 {QStringLiteral("DATA_INICIAL"), c.value(QStringLiteral("DATA_INICIAL"))},
                                                 {QStringLiteral("DATA_FINAL"), c.value(QStringLiteral("DATA_FINAL"))}});
    const bool elegivel = caixas.value(QStringLiteral("CAIXA_ELEGIVEL")).toInt() > 0;
    if (elegivel && c.value(QStringLiteral("QUANTIDADE_RESERVADA")).toDouble() >= caixas.value(QStringLiteral("QUANTIDADE_CAIXAS")).toDouble()) {
      recusar(Recusa(QStringLiteral("Esta etiqueta não pode ser expedida neste pedido!\r A mesma encontra-se reservada para venda da "
                                    "campanha: \r") +
                         c.value(QStringLiteral("ID_CAMPANHA_FIFO")).toString() + QStringLiteral("-") +
                         c.value(QStringLiteral("DESCRICAO")).toString() + QStringLiteral("\r"),
                     16)
                  .detalhada()
                  .balanca());
    }
  }
}
