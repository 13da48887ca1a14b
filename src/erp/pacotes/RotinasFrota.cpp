#include "RotinasFrota.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// DESCRICAO_EQUIPAMENTO(codigo): how a vehicle is named in lists, its description
// followed by its make; null for an unknown vehicle.
QVariant descricaoEquipamento(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> codigo = inteiro(argumento(a, 0));
  if (!codigo) return {};
  return s.valor(QStringLiteral("SELECT TRIM(DESCRICAO || ' ' || MARCA) FROM TAVRO_FRO.EQUIPAMENTO "
                                "WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
                 {{QStringLiteral("CODIGO"), *codigo}});
}

}  // namespace

void RotinasFrota::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_FRO.DESCRICAO_EQUIPAMENTO"), db::Tipo::Texto, 1, 1, descricaoEquipamento);
}

}  // namespace erp::pacotes
