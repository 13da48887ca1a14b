#include "RotinasPecuaria.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// DESCLASSIFICA_DESTINO_ABATE(lote, registro, destino): the destination's description
// when the slaughter lot (as a whole, or the given animal of it when registro is not 0)
// was disqualified for that destination market; null otherwise.
QVariant desclassificaDestino(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> lote = inteiro(argumento(a, 0));
  const qint64 registro = inteiro(argumento(a, 1)).value_or(0);
  const std::optional<qint64> destino = inteiro(argumento(a, 2));
  if (!lote || !destino) return {};
  return s.valor(QStringLiteral("SELECT MIN(D.SIGLA || ' - ' || D.DESCRICAO) "
                                "FROM TAVRO_PEC.DESCLASSIFICACAO_LOTE_ABATE X, TAVRO_PEC.DESTINO_ABATE D "
                                "WHERE X.ID_LOTE_ABATE = :LOTE AND X.ID_DESTINO_ABATE = :DESTINO "
                                "AND (X.ID_REGISTRO_ABATE IS NULL OR X.ID_REGISTRO_ABATE = :REGISTRO) "
                                "AND D.ID_DESTINO_ABATE = X.ID_DESTINO_ABATE"),
                 {{QStringLiteral("LOTE"), *lote}, {QStringLiteral("DESTINO"), *destino}, {QStringLiteral("REGISTRO"), registro}});
}

}  // namespace

void RotinasPecuaria::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_PEC.DESCLASSIFICA_DESTINO_ABATE"), db::Tipo::Texto, 3, 3, desclassificaDestino);
}

}  // namespace erp::pacotes
