-- Customer labels: the company's settings and a box of the order.

-- @ParametrosVenda
SELECT P.LAYOUT_ETQ_CLIENTE_EXPEDICAO, P.IMPRIME_ETQ_CLIENTE_EXPEDICAO,
       NVL(P.UTILIZA_LAYOUT_CARNE_OSSO_EXP, 0) UTILIZA_LAYOUT_CARNE_OSSO_EXP, P.LAYOUT_CLIENTE_CARNE_OSSO,
       NVL(P.SOLICITA_DATA_ABATE, 0) SOLICITA_DATA_ABATE
  FROM TAVRO_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @Q_NumCaixa
-- A box shipped in the order: the order's number alone repeats across companies, so the
-- order itself is asked for too.
SELECT p.sequencial_pedido, l.id_lote_entrada, ipl.tara
  FROM TAVRO_VEN.item_pedido_lote ipl, TAVRO_PCP.lote_entrada l, TAVRO_VEN.item_pedido ip, TAVRO_VEN.pedido p
 WHERE l.id_lote_entrada = ipl.id_lote_entrada
   AND ip.sequencial_item_pedido = ipl.sequencial_item_pedido
   AND p.sequencial_pedido = ip.sequencial_pedido
   AND p.numero_pedido = :NUMERO_PEDIDO
   AND ipl.numero_caixa = :NUMERO_CAIXA
   AND p.sequencial_pedido = :SEQUENCIAL_PEDIDO

-- @DataProducaoLote
SELECT L.DATA_PRODUCAO FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA
