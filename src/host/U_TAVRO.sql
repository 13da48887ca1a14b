-- Statements of the common routines. Each runs on a temporary query of its own.

-- @SessaoLer
select * from tavro.tavro_session where name like '*BDE*%' order by n_value

-- @SessaoApagar
delete tavro.tavro_session where name like '*BDE*%'

-- @DataHoraServidor
SELECT SYSDATE "Data" FROM DUAL

-- @UsuarioBanco
select user "USER" from dual

-- @EmpresaAtual
select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual

-- @EntidadeAtiva
 select ativa 
   from tavro_ven.entidade 
  where id_entidade = :id_entidade 

-- @NomeEmpresa
select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa

-- @LogotipoEmpresa
SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA

-- @ApagaClausulaIn
DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = :Chave

-- @GravaClausulaInNumero
INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , NUMERO )
VALUES ( :CHAVE , :DADOS )

-- @GravaClausulaInData
INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , DATA )
VALUES ( :CHAVE , :DADOS )

-- @GravaClausulaInCaracter
INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , CARACTER )
VALUES ( :CHAVE , :DADOS )

-- @IntegracaoProtheusConfigurada
 SELECT 1 
   FROM TAVRO_MAT.INTEGRACAO_API I 
  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  
    AND I.URL IS NOT NULL 

-- @RecursoProtheus
 SELECT IR.STORED_PROCEDURE 
   FROM TAVRO_MAT.INTEGRACAO_RECURSO IR, TAVRO_MAT.INTEGRACAO_API IA 
  WHERE IR.NOME_RECURSO = :NOME_RECURSO 
    AND IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API 
    AND UPPER(IA.NOME) LIKE '%PROTHEUS%' 
    AND IA.URL IS NOT NULL 

-- @RecursoIntegracaoDisponivel
SELECT 1
  FROM TAVRO_MAT.INTEGRACAO_API IA, TAVRO_MAT.INTEGRACAO_RECURSO IR
 WHERE UPPER(IA.NOME) LIKE '%' || UPPER(:NOME_API) || '%'
   AND IA.URL IS NOT NULL
   AND IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API
   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)

-- @GravaLogLeituraEtiqueta
BEGIN
  INSERT INTO tavro.log_leitura_etiqueta
    (id_log_leitura_etiqueta, usuario, data, terminal, codbar, chave, processo)
  VALUES
    (tavro.sq_log_leitura_etiqueta.nextval, trim(user), sysdate, :terminal, :codbar, :chave, :processo);
  COMMIT;
END;

-- @PesagemExiste
 SELECT P.ID_PESAGEM 
   FROM TAVRO_PEC.PESAGEM P 
  WHERE P.ID_PESAGEM = :ID_PESAGEM

-- @PesagemRecente
SELECT NVL(P.TARA,0) TARA, NVL(P.CANCELADO,0) CANCELADO, C.CONFERE_FATURAMENTO, P.PESO_BRUTO,
       PR.DESABILITAR_PESAGEM_BALANCAO, PR.PERMITE_PESAGEM_MULT_ROMANEIO
  FROM TAVRO_PEC.PESAGEM P, TAVRO_PEC.CATEGORIA_PESAGEM C, TAVRO_VEN.PARAMETROS PR
 WHERE P.ID_CATEGORIA_PESAGEM = C.ID_CATEGORIA_PESAGEM
   AND PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.DATA_CRIACAO BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE) 
   AND P.ID_PESAGEM = :ID_PESAGEM

-- @PesagemEmOutroRomaneio
-- Another manifest already uses the weighing, unless the two are master and part of one load.
SELECT R.SEQUENCIAL_ROMANEIO
  FROM TAVRO_VEN.ROMANEIO R
 WHERE R.ID_PESAGEM = :ID_PESAGEM
   AND R.SEQUENCIAL_ROMANEIO <> :SEQUENCIAL_ROMANEIO
   AND NOT EXISTS (SELECT 1
                     FROM TAVRO_VEN.ROMANEIO RR
                    WHERE RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO
                      AND RR.ID_PESAGEM = :ID_PESAGEM)
   AND NOT EXISTS (SELECT 1
                     FROM TAVRO_VEN.ROMANEIO RA, TAVRO_VEN.ROMANEIO RM
                    WHERE RA.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                      AND RM.SEQUENCIAL_ROMANEIO = RA.SEQUENCIAL_ROMANEIO_MESTRE
                      AND RM.ID_PESAGEM = :ID_PESAGEM)
 ORDER BY R.SEQUENCIAL_ROMANEIO

-- @MarcaUsoLayoutExpedicao
 begin 
   tavro_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); 
 end; 
