-- Statements of the manifest list.

-- @Q_Empresa
SELECT EMPRESA.CODIGO_EMPRESA,
       '(' || LPAD(EMPRESA.CODIGO_EMPRESA, 2, '0') || ') ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM TAVRO_FIS.EMPRESA EMPRESA
 WHERE TAVRO.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1
 ORDER BY 2

-- @Q_Romaneio
-- Three layers: the manifests of the company and period with their counts; the situation,
-- first matching branch; the load release and the situations asked for.
SELECT Z.*,
       CASE WHEN EXISTS (SELECT 1
                           FROM TAVRO_VEN.LOG_PERMISSAO_CARGA_EXP LP
                          WHERE LP.SEQUENCIAL_ROMANEIO = Z.SEQUENCIAL_ROMANEIO
                            AND LP.ID_PESAGEM = Z.ID_PESAGEM) THEN 1 ELSE 0 END POSSUI_LIBERACAO_CARGA
  FROM (SELECT X.*,
               CASE WHEN (X.EXPEDIDOS = X.PEDIDOS) OR (X.FATURADOS = X.PEDIDOS) THEN 'CONCLUIDO'
                    WHEN (X.EXPEDIDOS = 0) AND (X.TEM_ITEM_LOTE > 0) THEN 'PROCESSO'
                    WHEN (X.EXPEDIDOS = 0) AND (X.TEM_ITEM_LOTE <= 0) THEN 'PENDENTE'
                    WHEN X.EXPEDIDOS > 0 THEN 'PROCESSO'
               END SITUACAO
          FROM (SELECT R.*,
                       SUBSTR(R.OBSERVACOES, 1, 250) OBSERVACAO,
                       (SELECT COUNT(*)
                          FROM TAVRO_VEN.PEDIDO P
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND P.SITUACAO <> 'C') PEDIDOS,
                       (SELECT COUNT(*)
                          FROM TAVRO_VEN.PEDIDO P
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND P.SITUACAO <> 'C'
                           AND NOT EXISTS (SELECT 1
                                             FROM TAVRO_VEN.ITEM_PEDIDO I
                                            WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                              AND I.EXPEDIDO = 0)) EXPEDIDOS,
                       (SELECT COUNT(*)
                          FROM TAVRO_VEN.PEDIDO P
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND P.SITUACAO = 'F'
                           AND P.EXPEDIDO = 1) FATURADOS,
                       (SELECT COUNT(*)
                          FROM TAVRO_VEN.PEDIDO P, TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.ITEM_PEDIDO_LOTE L
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE,
                       (SELECT RE.NOME_FANTASIA
                          FROM TAVRO_VEN.PEDIDO P, TAVRO_FIN.REPRESENTANTE RE
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND RE.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
                           AND ROWNUM = 1) FANTASIA_REPRESENTANTE,
                       SE.CODIGO_SETOR_ENTREGA,
                       SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
                       (SELECT COUNT(*)
                          FROM TAVRO_VEN.PEDIDO P
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) CONSULTA_SEFAZ
                  FROM TAVRO_VEN.V_ROMANEIO R, TAVRO.CONFIG_TAVRO C, TAVRO_VEN.SETOR_ENTREGA SE
                 WHERE SE.ID_SETOR_ENTREGA (+) = R.ID_SETOR_ENTREGA
                   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
                   AND R.SITUACAO_ROMANEIO <> 'C'
                   AND ((R.NUMERO_LACRE IS NULL AND C.FORMA_FATURAMENTO = 'R') OR C.FORMA_FATURAMENTO = 'P')
                   AND NOT EXISTS (SELECT 1
                                     FROM TAVRO_VEN.PEDIDO P
                                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                      AND (SITUACAO = 'E'
                                           OR NVL(SITUACAO_SINTEGRA,'X') = 'N'
                                           OR NVL(SITUACAO_SINTEGRA,'X') = 'B'))
                   AND R.DATA BETWEEN TRUNC(:DATA_INICIAL) AND (TRUNC(:DATA_FINAL) + 0.99999)
                   AND R.LOCAL_EXPEDICAO IN ('L' , 'M' )) X) Z
 WHERE SITUACAO IN (:CONCLUIDO, :PENDENTE, :PROCESSO)
 ORDER BY Z.SEQUENCIAL_ROMANEIO DESC

-- @Upd_Romaneio_Modify
UPDATE TAVRO_VEN.ROMANEIO
   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, DATA = :DATA,
       OBSERVACOES = :OBSERVACOES, EXPORTACAO = :EXPORTACAO, DATA_SAIDA = :DATA_SAIDA, FRETE = :FRETE,
       EMBARCACAO = :EMBARCACAO, DATA_REMESSA = :DATA_REMESSA, PLACA_VEICULO = :PLACA_VEICULO,
       TIPO_TRANSPORTE = :TIPO_TRANSPORTE, CODIGO_MOTORISTA = :CODIGO_MOTORISTA, CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR,
       CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,
       NUMERO_LACRE = :NUMERO_LACRE, NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO, QUANTIDADE_GANCHO = :QUANTIDADE_GANCHO,
       QUANTIDADE_GANCHEIRA = :QUANTIDADE_GANCHEIRA, ID_PESAGEM = :ID_PESAGEM, UF_PLACA = :UF_PLACA,
       MARCA_VEICULO = :MARCA_VEICULO, NUMERO_CONTAINER = :NUMERO_CONTAINER, NUMERO_LACRE_AGENCIA = :NUMERO_LACRE_AGENCIA,
       PLACA_CARRETA = :PLACA_CARRETA, PLACA_CARRETA2 = :PLACA_CARRETA2, CARREGAMENTO = :CARREGAMENTO,
       ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA, QUANTIDADE_PALLET = :QUANTIDADE_PALLET, ID_CTE_PEDIDO = :ID_CTE_PEDIDO,
       CODIGO_VEICULO = :CODIGO_VEICULO, SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO,
       SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE, LACRE_NAVIO = :LACRE_NAVIO, LACRE_INSPECAO = :LACRE_INSPECAO,
       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE
 WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO

-- @Upd_Romaneio_Delete
-- No manifest is ever deleted from the list: the old seal number is written back.
UPDATE TAVRO_VEN.ROMANEIO SET NUMERO_LACRE = :OLD_NUMERO_LACRE WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO

-- @Q_Parametros
SELECT P.TIPO_EXPEDICAO, P.UTILIZA_PESO_MINIMO, P.TIPO_BALANCA_EXPEDICAO, P.IMPRESSAO_ETIQUETA_AUTOMATICO, P.SLEEP_TOLEDO,
       P.IMPRIME_PESO_BRUTO_ROMANEIO, P.SOLICITA_PLACA_EXPEDICAO, P.DIRETORIO_ARQUIVO_ARMAZENAGEM,
       P.UTILIZA_REMESSA_ARMAZENAGEM, P.IMPRIMIR_DATA_ABATE_ETIQUETA, P.INCLUIR_DEVOLUCAO_PEPS, P.UTILIZA_SELO_FISCAL,
       P.CONFIRMA_PESO_EXPEDICAO_TENDAL, P.ID_AUTO_TEXTO_EXPED_LOGISTICA, P.DESABILITAR_PESAGEM_BALANCAO,
       P.EMAIL_DEST_EXPED_LOGISTICA, P.PERCENTUAL_TOLERANCIA_CARGA, AT.ASSUNTO, AT.MENSAGEM
  FROM TAVRO_VEN.PARAMETROS P, TAVRO.AUTO_TEXTO AT
 WHERE P.ID_AUTO_TEXTO_EXPED_LOGISTICA = AT.ID_AUTO_TEXTO(+)
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @Q_ParametroBalanca
SELECT P.*, B.NOME_MODELO_BALANCA, NVL(B.ROTINA, 'F') ROTINA,
       NVL(PBI.ID_PARAMETRO_BALANCA_ITEM ,0) ID_PARAMETRO_BALANCA_ITEM
  FROM TAVRO_PCP.PARAMETRO_BALANCA P, TAVRO_PCP.PARAMETRO_BALANCA_ITEM PBI, TAVRO_PCP.BALANCA B
 WHERE P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA(+)
   AND PBI.ID_BALANCA = B.ID_BALANCA(+)
   AND NVL(PBI.PADRAO, 1) = 1
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.ESTACAO = :ESTACAO

-- @PortaImpressoraEstacao
SELECT PORTA_IMPRESSORA_1
  FROM TAVRO_PCP.PARAMETRO_BALANCA
 WHERE ESTACAO = :NOME_ESTACAO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @RomaneioPendente
SELECT nvl(sum(distinct 1),0) romaneio_pendente
  FROM tavro_ven.item_pedido i, tavro_ven.pedido p
 WHERE i.sequencial_pedido = p.sequencial_pedido
   AND p.sequencial_romaneio = :pSeq_Romaneio
   AND i.expedido = 0

-- @ParametrosProducao
SELECT EXPEDICAO, ESTORNO_EXPEDICAO, TP_MOV_EXPEDICAO_AJUSTE_SAIDA, TP_MOV_EXPEDICAO_AJUSTE_ENTDA
  FROM TAVRO_PCP.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @ExigeConferenciaPesagem
SELECT 1
  FROM tavro_ven.pedido p, tavro_ven.categoria_pedido c
 WHERE p.id_categoria_pedido = c.id_categoria_pedido
   AND p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
   AND c.obriga_conferencia_pesagem = 1

-- @GravaPesagemRomaneio
UPDATE TAVRO_VEN.ROMANEIO SET ID_PESAGEM = :ID_PESAGEM WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @Q_ValidaItem
-- Items of a truck weighing, newest first, with the difference between exit and entry
-- weights and whether it is out of the fleet's (or else the plant's) tolerance.
SELECT x.*,
       CASE WHEN x.peso_entrada_valor <> 0
             AND (x.diferenca > x.maximo OR x.diferenca < -x.minimo) THEN 1 ELSE 0 END divergente
  FROM (SELECT pi.id_pesagem_item,
               pi.peso_saida,
               pi.peso_entrada,
               NVL(pi.peso_entrada, 0) peso_entrada_valor,
               substr(pi.justificativa, 1, 200) justificativa,
               pi.usuario_justificativa,
               pi.data_justificativa,
               NVL(pi.peso_saida, 0) - NVL(pi.peso_entrada, 0) diferenca,
               CASE WHEN NVL(tp.peso_maximo_frota_balancao, 0) > 0 THEN tp.peso_maximo_frota_balancao
                    ELSE NVL(pa.peso_maximo_balancao, 0) END maximo,
               CASE WHEN NVL(tp.peso_minimo_frota_balancao, 0) > 0 THEN tp.peso_minimo_frota_balancao
                    ELSE NVL(pa.peso_minimo_balancao, 0) END minimo
          FROM tavro_pec.pesagem_item pi, tavro_pec.pesagem p, tavro_ven.parametros pa,
               tavro_fro.equipamento e, tavro_fro.tipo_frota tp
         WHERE pi.id_pesagem = p.id_pesagem
           AND pa.codigo_empresa = p.codigo_empresa
           AND e.numero_placa(+) = p.placa
           AND tp.codigo_tipo(+) = e.codigo_tipo
           AND p.id_pesagem = :id_pesagem) x
 ORDER BY x.id_pesagem_item DESC

-- @Q_RomaneioLog
SELECT * FROM TAVRO_VEN.ROMANEIO_LOG WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @InserirRomaneioLog
INSERT INTO TAVRO_VEN.ROMANEIO_LOG (SEQUENCIAL_ROMANEIO, DATA_INICIO, USUARIO_INICIO)
VALUES (:SEQUENCIAL_ROMANEIO, SYSDATE, USER)

-- @CarneComOsso
-- Bone-in meat loaded on the manifest: the quantity of shipped items without boxes, then
-- the number of boxes of such items.
SELECT SUM(I.QUANTIDADE_EXPEDIDO) QUANTIDADE
  FROM TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P, TAVRO_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND I.EXPEDIDO = 1
   AND P.EXPEDIDO = 1
   AND PR.TIPO_CLASSIFICACAO = 'CCO'
   AND NOT EXISTS (SELECT 1 FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
HAVING SUM(I.QUANTIDADE_EXPEDIDO) > 0
UNION ALL
SELECT COUNT(*) QUANTIDADE
  FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L, TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P, TAVRO_VEN.PRODUTO PR
 WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND I.EXPEDIDO = 1
   AND P.EXPEDIDO = 1
   AND PR.TIPO_CLASSIFICACAO = 'CCO'
HAVING COUNT(*) > 0

-- @TransportadoraExigeCTe
SELECT 1
  FROM TAVRO_VEN.TRANSPORTADORA T, TAVRO_VEN.ENTIDADE E
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
   AND E.ID_ENTIDADE = T.ID_ENTIDADE
   AND NOT EXISTS (SELECT 1 FROM TAVRO_FIS.EMPRESA EM WHERE tavro.so_numero(EM.CGC) = tavro.so_numero(E.CGC))

-- @CtePedido
SELECT cp.situacao, t.sequencial_transportadora,
       tavro_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) saldo
  FROM tavro_fis.cte_pedido cp, tavro_ven.transportadora t
 WHERE t.id_entidade(+) = cp.id_emitente
   AND cp.id_cte_pedido = :id_cte_pedido

-- @Veiculo
SELECT substr(tavro_fro.descricao_equipamento(e.codigo_equipamento),1,30) descricao, e.numero_placa, e.ativo_inativo
  FROM tavro_fro.equipamento e
 WHERE e.codigo_equipamento = :codigo_equipamento
