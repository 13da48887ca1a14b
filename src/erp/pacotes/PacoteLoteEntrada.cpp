/*
 * Registers two stock-entry routines. ETIQUETAS_CAMPANHA_FIFO rebuilds key list 97 of
 * TAVRO.CLAUSULA_IN. For each campaign item in force, it works out how many boxes are still held
 * back and appends that many unshipped boxes of the product, oldest first. INCLUIR_CONTA_CORRENTE
 * checks the direction of a movement and inserts one stock movement, filling in defaults. The list
 * is cleared on every ETIQUETAS call, so it only ever holds the last call's result.
 */
#include "PacoteLoteEntrada.h"

#include "Apoio.h"
#include "db/Datas.h"

namespace erp::pacotes {

namespace {

// Tags this routine's rows in the shared TAVRO.CLAUSULA_IN table. The delete and every insert
// filter on it, so rows under other keys are left alone.
constexpr int kChaveCampanha = 97;

// The date a campaign item's range applies to, by the campaign's kind: validity ('F'),
// printed date ('P'), or either of them ('C').
QString condicaoDeData(const QString& tipo) {
  const QString validade = QStringLiteral("L.DATA_VALIDADE BETWEEN :INICIO AND :FIM");
  const QString impressa = QStringLiteral("NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) BETWEEN :INICIO AND :FIM");
  if (tipo == u"F") return validade;
  if (tipo == u"P") return impressa;
  // Any other kind, including 'C', accepts a box whose validity or printed date falls in the
  // range. The OR is parenthesised because it is spliced between ANDs of the outer query.
  return u'(' + validade + QStringLiteral(" OR ") + impressa + u')';
}

// Boxes of one campaign item still held back: what the campaign offers minus the boxes
// already shipped to its open orders.
qint64 reservadas(Sessao& s, const QVariantList& item) {
  const qint64 expedidas =
      s.valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L, TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P "
                             "WHERE I.ID_CAMPANHA_FIFO = :CAMPANHA AND I.SEQUENCIAL_PRODUTO = :PRODUTO "
                             "AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                             "AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.SITUACAO NOT IN ('F', 'C', 'R')"),
              {{QStringLiteral("CAMPANHA"), item[0]}, {QStringLiteral("PRODUTO"), item[5]}})
          .toLongLong();
  // item[4] is the quantity the campaign offers and item[5] is the product. The result is clamped
  // at zero, so offering 10 with 12 shipped holds back 0, not -2. Orders in situation F, C or R
  // are not counted.
  return std::max<qint64>(0, item[4].toLongLong() - expedidas);
}

// ETIQUETAS_CAMPANHA_FIFO(empresa, produto, campanha): fills key list 97 of
// TAVRO.CLAUSULA_IN with the boxes (stock id in NUMERO, box number in CARACTER) that the
// company's campaigns in force hold back for the product (sequencial), oldest date
// first; campanha 0 means every campaign, another value only that one.
QVariant etiquetasCampanhaFifo(Sessao& s, const Argumentos& a) {
  const qint64 empresa = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Empresa"));
  const qint64 produto = inteiroObrigatorio(argumento(a, 1), QStringLiteral("Produto"));
  // A missing campaign reads as 0, which the query takes to mean every campaign.
  const qint64 campanha = inteiro(argumento(a, 2)).value_or(0);
  s.executar(QStringLiteral("DELETE FROM TAVRO.CLAUSULA_IN WHERE CHAVE = %1").arg(kChaveCampanha));
  // Missing range bounds widen to 1900 and 2999. Adding 0.99999 of a day to the end date lets
  // boxes dated late on the final day still fall inside the range.
  const QVector<QVariantList> itens = s.consultar(
      QStringLiteral("SELECT C.ID_CAMPANHA_FIFO, C.TIPO, NVL(I.DATA_INICIAL, TO_DATE('01/01/1900', 'DD/MM/YYYY')), "
                     "NVL(I.DATA_FINAL, TO_DATE('31/12/2999', 'DD/MM/YYYY')) + 0.99999, I.QUANTIDADE_DISPONIVEL, "
                     "I.SEQUENCIAL_PRODUTO "
                     "FROM TAVRO_VEN.CAMPANHA_FIFO C, TAVRO_VEN.ITEM_CAMPANHA_FIFO I "
                     "WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND C.CODIGO_EMPRESA = :EMPRESA "
                     "AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND C.DATA_VIGENCIA_FINAL >= TRUNC(SYSDATE) "
                     "AND (:CAMPANHA = 0 OR C.ID_CAMPANHA_FIFO = :CAMPANHA) ORDER BY C.ID_CAMPANHA_FIFO"),
      {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("PRODUTO"), produto}, {QStringLiteral("CAMPANHA"), campanha}});
  for (const QVariantList& item : itens) {
    const qint64 quantas = reservadas(s, item);
    if (quantas == 0) continue;
    const QString tipo = item[1].toString();
    // Boxes are taken oldest first by printed or production date for 'P', and by validity date for
    // any other kind, 'C' included.
    const QString ordem = tipo == u"P" ? QStringLiteral("NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO)") : QStringLiteral("L.DATA_VALIDADE");
    // NOT EXISTS keeps a box already listed for an earlier campaign item out of a later one, so
    // two campaigns never claim the same box. ROWNUM is applied outside the ordered subquery, so
    // the oldest boxes are the ones kept, with the stock id breaking ties.
    s.executar(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) "
                              "SELECT %1, ID_LOTE_ENTRADA, NUMERO_CAIXA FROM ("
                              "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A "
                              "WHERE L.SEQUENCIAL_PRODUTO = :PRODUTO AND L.EXPEDIDO = 0 AND NVL(L.CANCELADO, 0) = 0 "
                              "AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA "
                              "AND %2 AND NOT EXISTS (SELECT 1 FROM TAVRO.CLAUSULA_IN K WHERE K.CHAVE = %1 "
                              "AND K.NUMERO = L.ID_LOTE_ENTRADA) ORDER BY %3, L.ID_LOTE_ENTRADA) WHERE ROWNUM <= :QUANTAS")
                   .arg(kChaveCampanha)
                   .arg(condicaoDeData(tipo), ordem),
               {{QStringLiteral("PRODUTO"), produto},
                {QStringLiteral("EMPRESA"), empresa},
                {QStringLiteral("INICIO"), item[2]},
                {QStringLiteral("FIM"), item[3]},
                {QStringLiteral("QUANTAS"), quantas}});
  }
  return {};
}

// A date argument: days, a date text in the session's format, or null for now.
QVariant dataDoMovimento(Sessao& s, const QVariant& v) {
  // A string must parse as a date or the call is refused. Any other value is read as a number of
  // days, falling back to now when it is not numeric.
  if (nulo(v)) return s.agora();
  if (v.typeId() == QMetaType::QString) {
    if (auto d = db::datas::deTexto(v.toString())) return *d;
    recusar(QStringLiteral("Data do movimento inválida: %1.").arg(v.toString()));
  }
  return numero(v).value_or(s.agora());
}

// INCLUIR_CONTA_CORRENTE(data, espécie, documento, peso, produto, tipo de movimento,
// caixa, empresa, lote, quantidade, almoxarifado, 'E'ntrada|'S'aída): books one stock
// movement of a box.
QVariant incluirContaCorrente(Sessao& s, const Argumentos& a) {
  // Trimmed and upper-cased before the check, so " e " is accepted and stored as E.
  const QString entradaSaida = texto(argumento(a, 11)).trimmed().toUpper();
  if (entradaSaida != u"E" && entradaSaida != u"S") {
    recusar(QStringLiteral("Movimento de estoque deve ser de entrada (E) ou saída (S), não \"%1\".").arg(entradaSaida));
  }
  // Weight defaults to 0 and quantity to 1 when they are not numeric. Product and company are
  // required and refuse the call when missing. Document, movement type, lot and warehouse may be
  // null.
  s.executar(QStringLiteral("INSERT INTO TAVRO_PCP.CONTA_CORRENTE_ESTOQUE (ID_CONTA_CORRENTE_ESTOQUE, DATA_MOVIMENTO, "
                            "ESPECIE_MOVIMENTO, ID_DOCUMENTO, PESO, SEQUENCIAL_PRODUTO, TIPO_MOVIMENTO, NUMERO_CAIXA, "
                            "CODIGO_EMPRESA, ID_PARAMETRO_LOTE, QUANTIDADE, CODIGO_ALMOXARIFADO, ENTRADA_SAIDA) "
                            "VALUES (TAVRO_PCP.SQ_CONTA_CORRENTE_ESTOQUE.NEXTVAL, :DATA, :ESPECIE, :DOCUMENTO, :PESO, :PRODUTO, "
                            ":TIPO, :CAIXA, :EMPRESA, :LOTE, :QUANTIDADE, :ALMOXARIFADO, :ES)"),
             {{QStringLiteral("DATA"), dataDoMovimento(s, argumento(a, 0))},
              {QStringLiteral("ESPECIE"), texto(argumento(a, 1))},
              {QStringLiteral("DOCUMENTO"), inteiroOuNulo(argumento(a, 2))},
              {QStringLiteral("PESO"), numero(argumento(a, 3)).value_or(0)},
              {QStringLiteral("PRODUTO"), inteiroObrigatorio(argumento(a, 4), QStringLiteral("Produto do movimento"))},
              {QStringLiteral("TIPO"), inteiroOuNulo(argumento(a, 5))},
              {QStringLiteral("CAIXA"), texto(argumento(a, 6))},
              {QStringLiteral("EMPRESA"), inteiroObrigatorio(argumento(a, 7), QStringLiteral("Empresa do movimento"))},
              {QStringLiteral("LOTE"), inteiroOuNulo(argumento(a, 8))},
              {QStringLiteral("QUANTIDADE"), numero(argumento(a, 9)).value_or(1)},
              {QStringLiteral("ALMOXARIFADO"), inteiroOuNulo(argumento(a, 10))},
              {QStringLiteral("ES"), entradaSaida}});
  return {};
}

}  // namespace

void PacoteLoteEntrada::registrar() {
  const QString pacote = QStringLiteral("TAVRO_PCP.PKG_LOTE_ENTRADA.");
  pacotes::registrar(pacote + QStringLiteral("ETIQUETAS_CAMPANHA_FIFO"), db::Tipo::Desconhecido, 3, 3, etiquetasCampanhaFifo);
  pacotes::registrar(pacote + QStringLiteral("INCLUIR_CONTA_CORRENTE"), db::Tipo::Desconhecido, 12, 12, incluirContaCorrente);
}

}  // namespace erp::pacotes
