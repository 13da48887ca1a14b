-- Statements of the physical stock inquiry.

-- @Q_Consulta
-- The boxes of a product in a warehouse on a date: printed or produced by then, neither
-- cancelled nor shipped, and not moved out before it; by cold room, address, production
-- date and inspection code.
SELECT V.DESCRICAO_CAMARA, V.DESCRICAO_ENDERECO, V.DATA_PRODUCAO, V.CODIGO_INSPECAO,
       COUNT(*) QTDE_CX, SUM(V.PESO) QTDE_KG
  FROM TAVRO.V_POSICAO_ETIQUETA V
 WHERE V.CANCELADO = 0
   AND V.EXPEDIDO = 0
   AND V.DATA <= :DATA_BASE
   AND (V.DATA_SAIDA IS NULL OR V.DATA_SAIDA > :DATA_BASE)
   AND V.CODIGO_ALMOXARIFADO = :ALMOXARIFADO
   AND V.SEQUENCIAL_PRODUTO = :PRODUTO
 GROUP BY V.DESCRICAO_CAMARA, V.DESCRICAO_ENDERECO, V.DATA_PRODUCAO, V.CODIGO_INSPECAO
 ORDER BY V.DESCRICAO_CAMARA, V.DESCRICAO_ENDERECO, V.DATA_PRODUCAO
