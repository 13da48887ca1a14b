-- What the message window's product bar reads of the code being read.

-- @Pallet
SELECT /*PRG #7846*/ pa.id_pallet, decode(pa.tipo,'N',pr.codigo_produto,'Misto') produto, sum( l.peso ) over() peso_pallet FROM tavro_pcp.pallet pa, tavro_ven.produto pr, tavro_pcp.lote_entrada l WHERE pa.id_pallet = l.id_pallet(+) and pa.sequencial_produto = pr.sequencial_produto(+) and pa.id_pallet = :id_pallet

-- @CaixaEmEstoque
-- The box in the company's stock, not shipped, newest record first.
SELECT P.CODIGO_PRODUTO, L.PESO, NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) DATA_IMPRESSA
  FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.PRODUTO P, TAVRO_MAT.ALMOXARIFADO A
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND L.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND L.EXPEDIDO = 0
 ORDER BY L.ID_LOTE_ENTRADA DESC

-- @Q_LocalizaProduto
SELECT P.CODIGO_PRODUTO FROM TAVRO_VEN.PRODUTO P WHERE P.CODIGO_BARRA LIKE :CODIGO_BARRA ORDER BY P.CODIGO_PRODUTO

-- @Lote
SELECT /*PRG #7843*/ l.peso, l.quantidade, p.codigo_produto, l.data_producao FROM tavro_ven.produto p, tavro_pcp.lote_entrada l WHERE l.numero_caixa = :numero_caixa AND l.sequencial_produto = p.sequencial_produto
