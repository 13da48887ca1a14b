-- What the manifest list reads before the loading station opens, and what it hands it.

-- @RomaneioEstacao
-- The manifest as the list would show it for the company, whatever the period.
SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.REGIAO_NOME, R.PLACA_VEICULO, R.LOCAL_EXPEDICAO, R.EXPEDIDO
  FROM TAVRO_VEN.V_ROMANEIO R, TAVRO.CONFIG_TAVRO C
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND R.SITUACAO_ROMANEIO <> 'C'
   AND ((R.NUMERO_LACRE IS NULL AND C.FORMA_FATURAMENTO = 'R') OR C.FORMA_FATURAMENTO = 'P')
   AND NOT EXISTS (SELECT 1
                     FROM TAVRO_VEN.PEDIDO P
                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                      AND (SITUACAO = 'E'
                           OR NVL(SITUACAO_SINTEGRA,'X') = 'N'
                           OR NVL(SITUACAO_SINTEGRA,'X') = 'B'))
   AND R.LOCAL_EXPEDICAO IN ('L' , 'M' )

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

-- @Q_RomaneioLog
SELECT * FROM TAVRO_VEN.ROMANEIO_LOG WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @InserirRomaneioLog
INSERT INTO TAVRO_VEN.ROMANEIO_LOG (SEQUENCIAL_ROMANEIO, DATA_INICIO, USUARIO_INICIO)
VALUES (:SEQUENCIAL_ROMANEIO, SYSDATE, USER)
