-- Statements of the shipping webhook's document. They run on the shared connection,
-- inside the transaction of the save that posts it: the document carries what the save
-- has just written (the seal number of the closing, for one).

-- @TDadosExpedicao
SELECT r.codigo_empresa,
       r.sequencial_romaneio numero_romaneio,
       r.data data_emissao,
       r.data_saida data_encerramento,
       r.numero_lacre,
       NVL(p.peso_liquido, 0) peso_liquido,
       NVL(p.peso_bruto, 0) peso_bruto,
       r.placa_veiculo placa,
       r.valor_frete,
       t.sequencial_transportadora codigo_transportadora,
       r.sequencial_romaneio id_documento
  FROM tavro_ven.romaneio r, tavro_ven.transportadora t, tavro_pec.pesagem p
 WHERE t.sequencial_transportadora (+) = r.sequencial_transportadora
   AND p.id_pesagem (+) = r.id_pesagem
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND r.numero_lacre is not null

-- @TPedido
SELECT p.sequencial_pedido,
       to_number(p.numero_pedido) numero_pedido,
       c.cgc cnpj
  FROM tavro_ven.romaneio r, tavro_ven.pedido p, tavro_fin.cliente c
 WHERE p.sequencial_romaneio = r.sequencial_romaneio
   AND c.codigo_cliente = p.codigo_cliente
   AND r.sequencial_romaneio = :sequencial_romaneio
 ORDER BY p.sequencial_pedido

-- @TItemPedido
SELECT to_number(pr.codigo_produto) codigo_produto,
       i.quantidade_expedido quantidade,
       i.quantidade_peso peso
  FROM tavro_ven.item_pedido i, tavro_ven.produto pr
 WHERE pr.sequencial_produto = i.sequencial_produto
   AND i.sequencial_pedido = :sequencial_pedido
 ORDER BY i.sequencial_item_pedido
