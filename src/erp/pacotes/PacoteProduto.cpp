#include "PacoteProduto.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// PPL_COMPOSICAO(empresa, produto do item, produto lido): 1 when the product read is a
// component of the item's product in a warehouse of the company, or a substitute of
// such a component; else 0. (The ERP offers this as a pipelined list of the
// components; the embedded engine has no table functions, so the station asks about the
// one product it holds.)
QVariant pplComposicao(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> empresa = inteiro(argumento(a, 0));
  const std::optional<qint64> item = inteiro(argumento(a, 1));
  const std::optional<qint64> lido = inteiro(argumento(a, 2));
  if (!empresa || !item || !lido) return 0;
  const QVariant achou = s.valor(
      QStringLiteral("SELECT 1 FROM TAVRO_VEN.PRODUTO_COMPOSICAO C "
                     "WHERE C.SEQUENCIAL_PRODUTO = :ITEM "
                     "AND (C.CODIGO_ALMOXARIFADO IS NULL OR EXISTS (SELECT 1 FROM TAVRO_MAT.ALMOXARIFADO A "
                     "WHERE A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA)) "
                     "AND (C.SEQUENCIAL_PRODUTO_COMPONENTE = :LIDO OR EXISTS (SELECT 1 FROM TAVRO_VEN.GRUPO_PRODUTO G "
                     "WHERE G.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_COMPONENTE AND G.PRODUTO_SUBSTITUIDO = :LIDO))"),
      {{QStringLiteral("ITEM"), *item}, {QStringLiteral("EMPRESA"), *empresa}, {QStringLiteral("LIDO"), *lido}});
  return achou.isNull() ? 0 : 1;
}

// PESO_BRUTO_PRODUTO(produto, peso líquido, peças [, caixas]): the net weight plus the
// packages: each piece's individual package and, per box (1 when not given), the
// collective package and the box itself. With a net weight of 0 it is the tare of the
// packed box. Null for an unknown product.
QVariant pesoBrutoProduto(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> produto = inteiro(argumento(a, 0));
  if (!produto) return {};
  const double liquido = numero(argumento(a, 1)).value_or(0);
  const double pecas = numero(argumento(a, 2)).value_or(1);
  const double caixas = numero(argumento(a, 3)).value_or(1);
  const QVector<QVariantList> r = s.consultar(
      QStringLiteral("SELECT NVL(P.EMBALAGEM_INDIVIDUAL, 0), NVL(P.EMBALAGEM_COLETIVA, 0), NVL(E.PESO, 0) "
                     "FROM TAVRO_VEN.PRODUTO P, TAVRO_VEN.EMBALAGEM E "
                     "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND E.ID_EMBALAGEM(+) = P.ID_EMBALAGEM"),
      {{QStringLiteral("PRODUTO"), *produto}});
  if (r.isEmpty()) return {};
  const double individual = r[0][0].toDouble();
  const double coletiva = r[0][1].toDouble();
  const double caixa = r[0][2].toDouble();
  return liquido + individual * pecas + (coletiva + caixa) * caixas;
}

}  // namespace

void PacoteProduto::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_VEN.PKG_PRODUTO.PPL_COMPOSICAO"), db::Tipo::Numero, 3, 3, pplComposicao);
  pacotes::registrar(QStringLiteral("TAVRO_VEN.PESO_BRUTO_PRODUTO"), db::Tipo::Numero, 3, 4, pesoBrutoProduto);
}

}  // namespace erp::pacotes
