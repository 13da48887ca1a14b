-- How the station reads a label code: the company's box numbering and the products
-- registered by EAN.

-- @ImprimeEmpresa
SELECT NVL(MAX(IMPRIME_EMPRESA), 0) IMPRIME_EMPRESA
  FROM TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @ProdutoPorEanFinal
-- The product whose registered EAN ends with the label's (a label may carry only the
-- last digits), the lowest product code first (codes are texts of digits: the shorter
-- one is the lower).
SELECT P.CODIGO_PRODUTO, NVL(P.DIAS_VALIDADE, 0) DIAS_VALIDADE, P.SEXO
  FROM TAVRO_VEN.PRODUTO_EAN E, TAVRO_VEN.PRODUTO P
 WHERE SUBSTR(E.CODIGO_EAN, -LENGTH(:EAN)) = :EAN
   AND P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO
 ORDER BY LENGTH(P.CODIGO_PRODUTO), P.CODIGO_PRODUTO

-- @ProdutoPorEanInicial
-- Else the one whose EAN starts with it.
SELECT P.CODIGO_PRODUTO, NVL(P.DIAS_VALIDADE, 0) DIAS_VALIDADE, P.SEXO
  FROM TAVRO_VEN.PRODUTO_EAN E, TAVRO_VEN.PRODUTO P
 WHERE E.CODIGO_EAN >= :EAN
   AND E.CODIGO_EAN < :EAN || CHR(127)
   AND SUBSTR(E.CODIGO_EAN, 1, LENGTH(:EAN)) = :EAN
   AND P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO
 ORDER BY LENGTH(P.CODIGO_PRODUTO), P.CODIGO_PRODUTO
