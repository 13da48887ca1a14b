-- The plant's label layouts: fields of a field-list layout, a product's layout, the
-- layout row to print, and the default data query of the box label.

-- @Q_Campos
SELECT r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM, l.TIPO, l.FORMATO, l.TAMANHO,
       l.CONTEUDO, l.NOME
  FROM TAVRO_VEN.LAYOUT_EXP_CAMPO l, TAVRO_VEN.layout_exp_registro r
 WHERE l.id_layout_exp_registro = r.id_layout_exp_registro
   AND r.id_layout_exp = :id_layout_exp
 ORDER BY r.ordem, l.ordem

-- @Q_Layout
-- A material without a layout reads as an inactive one.
SELECT M.ID_LAYOUT_EXP, NVL(L.ATIVO, 0) LAYOUT_ATIVO, l.novo_layout
  FROM TAVRO_VEN.PRODUTO P, TAVRO_MAT.MATERIAL M, TAVRO_VEN.LAYOUT_EXP L
 WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND L.ID_LAYOUT_EXP(+) = M.ID_LAYOUT_EXP
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO

-- @Q_Arquivos
SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO
  FROM TAVRO_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT
   AND L.ATIVO = 1

-- @SqlLayout
SELECT L.SQL FROM TAVRO_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP

-- @Q_LoteEntrada
-- The box in the company's stock (its warehouse is the company's), not shipped nor
-- cancelled, newest record first.
SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ORIGEM, L.PESO, L.QUANTIDADE, L.DATA_PRODUCAO, L.DATA_VALIDADE,
       NVL(L.TARA_EMBALAGEM, 0) TARA_EMBALAGEM, NVL(L.TARA_CAIXA, 0) TARA_CAIXA, NVL(L.TARA_TOTAL, 0) TARA_TOTAL,
       L.ID_LINHA_PRODUCAO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.TIPO_CLASSIFICACAO
  FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.PRODUTO P, TAVRO_MAT.ALMOXARIFADO A
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND L.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND L.EXPEDIDO = 0
   AND NVL(L.CANCELADO, 0) = 0
 ORDER BY L.ID_LOTE_ENTRADA DESC

-- @LinhaProducao
SELECT LP.DESCRICAO, LP.CODIGO_FABRICA FROM TAVRO_PCP.LINHA_PRODUCAO LP WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO

-- @Q_CarneComOsso
-- One row: the box's values as the label prints them. Numbers given as text are read as
-- the server reads them; each piece of the barcode is trimmed (TO_CHAR leaves a blank
-- for the sign).
SELECT x.*, LENGTH(x.codigo_barra) quantidade_digitos
  FROM (SELECT /*PRG #7843*/
               TRIM(:numero_caixa) numero_etiqueta,
               TRIM(:numero_caixa) etiqueta,
               TRIM(:numero_caixa) numero_caixa,
               :data_producao data_producao,
               TO_NUMBER(:peso) peso,
               TO_NUMBER(:numero_lote) numero_lote,
               TO_NUMBER(:quantidade) quantidade,
               :data_validade data_validade,
               NVL(:TARA_EMBALAGEM, 0) + NVL(:TARA_CAIXA, 0) tara_total,
               TRIM(TO_CHAR(TO_NUMBER(:codigo_produto), '000000')) codigo_produto,
               DECODE(:produto_similar, 0, p.descricao,
                      (SELECT s.descricao FROM TAVRO_VEN.produto s WHERE s.sequencial_produto = :sequencial_produto_similar)) descricao,
               TRIM(SUBSTR(TRIM(:numero_caixa), 1, 8)) || TRIM(TO_CHAR(TO_NUMBER(:codigo_fabrica), '000')) ||
               TRIM(p.codigo_barra) || TRIM(TO_CHAR(TO_NUMBER(REPLACE(:peso * 1000, ',', '')), '0000000')) || '3' ||
               TO_CHAR(:data_producao, 'YYMMDD') || '00' codigo_barra,
               p.id_embalagem, p.registro_rotulo, p.descricao_ministerio, p.quantidade_embalagem, p.descricao_etiqueta,
               p.SIF, p.SEQUENCIAL_PRODUTO,
               :TARA_EMBALAGEM peso_embalagem,
               :TARA_CAIXA tara_caixa,
               TRUNC(:PESO_BRUTO, 1) PESO_BRUTO,
               TRUNC(:PESO_LIQUIDO, 1) PESO_LIQUIDO,
               '.' QUINZENA,
               '.' SEGUNDA_VIA,
               DECODE(p.SEXO, 'F', 'FEMEA', 'MACHO') CAMPO_SEXO,
               :cliente cliente,
               cl.nome_fantasia CAMPO_MARCA,
               em.razao_social razao_social_empresa,
               em.endereco || ' ' || em.numero endereco_empresa,
               em.bairro bairro_empresa,
               em.cidade cidade_empresa,
               em.uf uf_empresa,
               em.cgc cnpj_empresa,
               em.inscricao_estadual inscricao_empresa,
               em.fone fone_empresa,
               em.fax fax_empresa
          FROM TAVRO_VEN.produto p, TAVRO.config_tavro c, TAVRO_PCP.parametro_numero_etiqueta pe, TAVRO_FIS.empresa em,
               TAVRO_FIN.cliente cl
         WHERE :sequencial_produto = p.sequencial_produto
           AND pe.codigo_empresa = :codigo_empresa
           AND em.codigo_empresa = pe.codigo_empresa
           AND cl.codigo_cliente = :cliente) x
