-- Statements of the tax-authority registry query through the company's electronic-
-- document gateway.

-- @ParametrosGateway
SELECT E.CGC, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA
  FROM TAVRO_FIS.EMPRESA E, TAVRO_NFE.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA
   AND E.CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA

-- @CacheLer
select xml from TAVRO.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)

-- @CacheGravar
BEGIN
  DELETE FROM TAVRO.CACHE_CADASTRO WHERE data <= trunc(sysdate-2);
  DELETE FROM TAVRO.CACHE_CADASTRO WHERE cnpj = :pCNPJ AND uf = :pUF;
  INSERT INTO TAVRO.CACHE_CADASTRO (cnpj, uf, xml) VALUES (:pCNPJ, :pUF, :pXML);
END;

-- @CidadeDoMunicipio
SELECT descricao FROM tavro_fin.cidade WHERE codigo_municipio_ibge = :cMun AND uf = :uf

-- @InscricaoCliente
-- The customer's state registration, by the CNPJ as the register keeps it (formatted or
-- digits only).
SELECT inscricao_estadual
  FROM tavro_fin.cliente
 WHERE cgc IN (:cnpj_digitos, :cnpj_formatado)
   AND inscricao_estadual IS NOT NULL
 ORDER BY codigo_cliente
