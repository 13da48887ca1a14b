-- First in, first out: the oldest box of the product that could ship instead of the one
-- read, the releases that lift the rule, and the boxes FIFO campaigns hold back.

-- @ParametrosPeps
-- The client's exemption, the order's release for the product, and whether the write's
-- warehouse keeps another party's goods.
SELECT NVL((SELECT C.ISENTA_PEPS FROM TAVRO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE), 0) ISENTA_PEPS,
       (SELECT COUNT(*)
          FROM TAVRO_VEN.LIBERACAO_PEPS LP
         WHERE LP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND LP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) LIBERACAO_PEPS,
       NVL((SELECT A.TERCEIROS FROM TAVRO_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO), 0) TERCEIROS
  FROM DUAL

-- @etiquetas_campanha_fifo
BEGIN TAVRO_PCP.PKG_LOTE_ENTRADA.ETIQUETAS_CAMPANHA_FIFO(:CODIGO_EMPRESA, :SEQUENCIAL_PRODUTO, :ID_CAMPANHA_FIFO); END;

-- @ValidadeMaisAntiga
-- The earliest validity among the boxes that could ship instead: the product's in the
-- company's stock, in no order, still valid, not blocked by their latest block entry,
-- leftovers only where their lot may ship, returns only where the plant counts them,
-- none of those a FIFO campaign holds back.
SELECT DATA_VALIDADE
  FROM (SELECT L.DATA_VALIDADE
          FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A, TAVRO_PCP.PARAMETRO_LOTE PL
         WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           AND L.EXPEDIDO = 0
           AND L.DATA_VALIDADE >= TRUNC(SYSDATE)
           AND NVL(L.CANCELADO, 0) = 0
           AND L.ID_ITEM_PEDIDO_LOTE IS NULL
           AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
           AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND PL.ID_PARAMETRO_LOTE(+) = L.ID_PARAMETRO_LOTE
           AND (NVL(PL.SOBRA_PRODUCAO, 0) = 0 OR NVL(PL.PERMITI_EXPEDIR_SOBRA, 0) = 1)
           AND (:INCLUIR_DEVOLUCAO_PEPS = 1 OR L.ID_ITEM_LOTE_DEVOLUCAO IS NULL)
           AND NOT EXISTS (SELECT 1
                             FROM TAVRO_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H
                            WHERE H.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
                              AND H.TIPO = 1
                              AND NOT EXISTS (SELECT 1
                                                FROM TAVRO_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H2
                                               WHERE H2.ID_LOTE_ENTRADA = H.ID_LOTE_ENTRADA
                                                 AND (H2.DATA > H.DATA
                                                      OR (H2.DATA = H.DATA
                                                          AND H2.ID_HIST_BLOQUEIO_LOTE_ENTRADA > H.ID_HIST_BLOQUEIO_LOTE_ENTRADA))))
           AND NOT EXISTS (SELECT 1 FROM TAVRO.CLAUSULA_IN K WHERE K.CHAVE = 97 AND K.NUMERO = L.ID_LOTE_ENTRADA)
         ORDER BY L.DATA_VALIDADE)
 WHERE ROWNUM = 1

-- @ProducaoMaisAntiga
-- The earliest printed date among the same boxes, from the item's criterion on; an item
-- of a FIFO campaign looks only at the boxes its campaign holds, any other item at none
-- of those.
SELECT DATA_IMPRESSA
  FROM (SELECT NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) DATA_IMPRESSA
          FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A, TAVRO_PCP.PARAMETRO_LOTE PL
         WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           AND L.EXPEDIDO = 0
           AND L.DATA_VALIDADE >= TRUNC(SYSDATE)
           AND NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) >= :DATA_INICIAL
           AND NVL(L.CANCELADO, 0) = 0
           AND L.ID_ITEM_PEDIDO_LOTE IS NULL
           AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
           AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND PL.ID_PARAMETRO_LOTE(+) = L.ID_PARAMETRO_LOTE
           AND (NVL(PL.SOBRA_PRODUCAO, 0) = 0 OR NVL(PL.PERMITI_EXPEDIR_SOBRA, 0) = 1)
           AND (:INCLUIR_DEVOLUCAO_PEPS = 1 OR L.ID_ITEM_LOTE_DEVOLUCAO IS NULL)
           AND NOT EXISTS (SELECT 1
                             FROM TAVRO_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H
                            WHERE H.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
                              AND H.TIPO = 1
                              AND NOT EXISTS (SELECT 1
                                                FROM TAVRO_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H2
                                               WHERE H2.ID_LOTE_ENTRADA = H.ID_LOTE_ENTRADA
                                                 AND (H2.DATA > H.DATA
                                                      OR (H2.DATA = H.DATA
                                                          AND H2.ID_HIST_BLOQUEIO_LOTE_ENTRADA > H.ID_HIST_BLOQUEIO_LOTE_ENTRADA))))
           AND ((:ID_CAMPANHA_FIFO = 0
                 AND NOT EXISTS (SELECT 1 FROM TAVRO.CLAUSULA_IN K WHERE K.CHAVE = 97 AND K.NUMERO = L.ID_LOTE_ENTRADA))
                OR (:ID_CAMPANHA_FIFO <> 0
                    AND EXISTS (SELECT 1 FROM TAVRO.CLAUSULA_IN K WHERE K.CHAVE = 97 AND K.NUMERO = L.ID_LOTE_ENTRADA)))
         ORDER BY NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO))
 WHERE ROWNUM = 1

-- @Q_CampanhaFIFO_Vigente
-- The company's campaigns in force for the product, with what each still holds back:
-- what it offers minus the boxes shipped to its open orders.
SELECT C.ID_CAMPANHA_FIFO, C.DESCRICAO, C.TIPO, I.DATA_INICIAL, I.DATA_FINAL,
       I.QUANTIDADE_DISPONIVEL - (SELECT COUNT(*)
                                    FROM TAVRO_VEN.ITEM_PEDIDO IP, TAVRO_VEN.ITEM_PEDIDO_LOTE L, TAVRO_VEN.PEDIDO P
                                   WHERE IP.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                                     AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                                     AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
                                     AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                                     AND P.SITUACAO NOT IN ('F', 'C', 'R')) QUANTIDADE_RESERVADA
  FROM TAVRO_VEN.CAMPANHA_FIFO C, TAVRO_VEN.ITEM_CAMPANHA_FIFO I
 WHERE I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND C.ID_CAMPANHA_FIFO = I.ID_CAMPANHA_FIFO
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.DATA_VIGENCIA_FINAL >= TRUNC(SYSDATE)
 ORDER BY C.ID_CAMPANHA_FIFO

-- @Q_ItemCampanhaFifo
-- The boxes a campaign item covers (by validity 'F', printed date 'P' or either 'C'):
-- how many, and whether the box read is one of them.
SELECT COUNT(*) QUANTIDADE_CAIXAS, NVL(SUM(DECODE(L.ID_LOTE_ENTRADA, :ID_LOTE_ENTRADA, 1, 0)), 0) CAIXA_ELEGIVEL
  FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A, TAVRO_PCP.PARAMETRO_LOTE PL
 WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND L.EXPEDIDO = 0
   AND L.DATA_VALIDADE >= TRUNC(SYSDATE)
   AND NVL(L.CANCELADO, 0) = 0
   AND L.ID_ITEM_PEDIDO_LOTE IS NULL
   AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PL.ID_PARAMETRO_LOTE(+) = L.ID_PARAMETRO_LOTE
   AND NVL(PL.SOBRA_PRODUCAO, 0) = 0
   AND ((:TIPO IN ('F', 'C') AND L.DATA_VALIDADE BETWEEN NVL(:DATA_INICIAL, L.DATA_VALIDADE) AND NVL(:DATA_FINAL, L.DATA_VALIDADE) + 0.99999)
        OR (:TIPO IN ('P', 'C')
            AND NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) BETWEEN NVL(:DATA_INICIAL, NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO))
                                                          AND NVL(:DATA_FINAL, NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO)) + 0.99999))
