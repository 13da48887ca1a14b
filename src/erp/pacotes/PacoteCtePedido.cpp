#include "PacoteCtePedido.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// Trips bought minus the manifests (not cancelled) that use the order; null for an
// unknown order.
QVariant saldoPedidoCte(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> id = inteiro(argumento(a, 0));
  if (!id) return {};
  return s.valor(QStringLiteral("SELECT CP.QUANTIDADE_VIAGENS - (SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO R "
                                "WHERE R.ID_CTE_PEDIDO = CP.ID_CTE_PEDIDO AND R.SITUACAO_ROMANEIO <> 'C') "
                                "FROM TAVRO_FIS.CTE_PEDIDO CP WHERE CP.ID_CTE_PEDIDO = :ID"),
                 {{QStringLiteral("ID"), *id}});
}

}  // namespace

void PacoteCtePedido::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE"), db::Tipo::Numero, 1, 1, saldoPedidoCte);
}

}  // namespace erp::pacotes
