-- The station's box labels: the operator's last shipped box of the company.

-- @UltimaCaixa
-- Newest first by the index on the creating user; without a stock record the tares are
-- the product's packages and box.
SELECT *
  FROM (SELECT ipl.id_item_pedido_lote, ipl.numero_caixa, ipl.peso, ipl.quantidade, ipl.data_producao,
               ipl.data_producao + NVL(pr.dias_validade, 0) data_validade,
               pr.sequencial_produto, pr.codigo_produto, pr.descricao, pr.emitir_etiqueta, pr.dias_validade,
               NVL(le.tara_embalagem, TAVRO_VEN.peso_bruto_produto(pr.sequencial_produto, 0, NVL(ipl.quantidade, 1), 0))
                 tara_embalagem,
               NVL(le.tara_caixa, NVL(pr.embalagem_coletiva, 0) + NVL(e.peso, 0)) tara_caixa,
               NVL(le.tara_total, TAVRO_VEN.peso_bruto_produto(pr.sequencial_produto, 0, NVL(ipl.quantidade, 1))) tara_total
          FROM TAVRO_VEN.item_pedido_lote ipl, TAVRO_VEN.item_pedido ip, TAVRO_VEN.pedido p, TAVRO_VEN.produto pr,
               TAVRO_VEN.embalagem e, TAVRO_PCP.lote_entrada le
         WHERE ipl.usuario_criacao = USER
           AND ip.sequencial_item_pedido = ipl.sequencial_item_pedido
           AND p.sequencial_pedido = ip.sequencial_pedido
           AND p.codigo_empresa = :CODIGO_EMPRESA
           AND pr.sequencial_produto = NVL(ipl.sequencial_produto, ip.sequencial_produto)
           AND e.id_embalagem(+) = pr.id_embalagem
           AND le.id_lote_entrada(+) = ipl.id_lote_entrada
         ORDER BY ipl.id_item_pedido_lote DESC)
 WHERE ROWNUM = 1

-- @LayoutAtivo
SELECT L.ATIVO, L.NOVO_LAYOUT FROM TAVRO_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP

-- @LayoutGancheira
SELECT P.LAYOUT_GANCHEIRA FROM TAVRO_PCP.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
