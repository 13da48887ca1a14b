-- Which product a customer label names for a box of a composed item.

-- @Q_localizaComposicaoSimilares
-- The first component of the item's product that is the product read or whose substitute
-- group names it.
SELECT P.CODIGO_PRODUTO
  FROM TAVRO_VEN.PRODUTO_COMPOSICAO C, TAVRO_VEN.PRODUTO P
 WHERE C.SEQUENCIAL_PRODUTO = :PRODUTO_ITEM
   AND P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_COMPONENTE
   AND (C.SEQUENCIAL_PRODUTO_COMPONENTE = :PRODUTO_LIDO
        OR EXISTS (SELECT 1
                     FROM TAVRO_VEN.GRUPO_PRODUTO G
                    WHERE G.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_COMPONENTE
                      AND G.PRODUTO_SUBSTITUIDO = :PRODUTO_LIDO))
 ORDER BY P.CODIGO_PRODUTO

-- @Q_LocalizaComposicaoVirtual
-- The products that have the product read as a component, the lowest code first.
SELECT P.CODIGO_PRODUTO
  FROM TAVRO_VEN.PRODUTO_COMPOSICAO C, TAVRO_VEN.PRODUTO P
 WHERE C.SEQUENCIAL_PRODUTO_COMPONENTE = :PRODUTO_LIDO
   AND P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO
 ORDER BY P.CODIGO_PRODUTO
