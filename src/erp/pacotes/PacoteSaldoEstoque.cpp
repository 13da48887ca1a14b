#include "PacoteSaldoEstoque.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// VALIDA_BLOQUEIO_PRODUCAO(empresa, material, caixa):
//   1  the box lies in a cold room marked as not available for sale;
//   2  the product needs hours of rest after production (HORAS_LIBERACAO_VENDA) and
//      they have not passed yet;
//   0  free, also for a box that is not in the company's stock (other checks speak of it).
QVariant validaBloqueioProducao(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> empresa = inteiro(argumento(a, 0));
  const std::optional<qint64> material = inteiro(argumento(a, 1));
  const QString caixa = texto(argumento(a, 2));
  if (!empresa || caixa.isEmpty()) return 0;
  const QVector<QVariantList> caixas = s.consultar(
      QStringLiteral("SELECT NVL(C.DISPONIVEL_VENDA, 1), L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO "
                     "FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A, TAVRO_MAT.ENDERECO_ALMOXARIFADO E, "
                     "TAVRO_PCP.CAMARA C "
                     "WHERE L.NUMERO_CAIXA = :CAIXA AND L.EXPEDIDO = 0 AND NVL(L.CANCELADO, 0) = 0 "
                     "AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA "
                     "AND E.ID_ENDERECO_ALMOXARIFADO(+) = L.ID_ENDERECO_ALMOXARIFADO AND C.ID_CAMARA(+) = E.ID_CAMARA "
                     "ORDER BY L.ID_LOTE_ENTRADA DESC"),
      {{QStringLiteral("CAIXA"), caixa}, {QStringLiteral("EMPRESA"), *empresa}});
  if (caixas.isEmpty()) return 0;
  const QVariantList& caixaEmEstoque = caixas.first();
  if (caixaEmEstoque[0].toLongLong() == 0) return 1;
  // The rest time is the product's; the station names it by its material.
  const QVariant pronta = s.valor(
      QStringLiteral("SELECT CASE WHEN :PRODUCAO + NVL(MAX(P.HORAS_LIBERACAO_VENDA), 0) / 24 > SYSDATE THEN 0 ELSE 1 END "
                     "FROM TAVRO_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = :MATERIAL OR "
                     "(:MATERIAL IS NULL AND P.SEQUENCIAL_PRODUTO = :PRODUTO)"),
      {{QStringLiteral("PRODUCAO"), caixaEmEstoque[1]},
       {QStringLiteral("MATERIAL"), material ? QVariant(*material) : QVariant()},
       {QStringLiteral("PRODUTO"), caixaEmEstoque[2]}});
  return !caixaEmEstoque[1].isNull() && pronta.toLongLong() == 0 ? 2 : 0;
}

}  // namespace

void PacoteSaldoEstoque::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_MAT.PKG_SALDO_ESTOQUE.VALIDA_BLOQUEIO_PRODUCAO"), db::Tipo::Numero, 3, 3,
                     validaBloqueioProducao);
}

}  // namespace erp::pacotes
