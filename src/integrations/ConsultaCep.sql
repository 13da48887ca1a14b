-- Statements of the postal-code lookup: the caller's environment for the service, and the
-- city and postal-code tables kept in step with what the service answers.

-- @Ambiente
SELECT SYS_CONTEXT('USERENV', 'SERVER_HOST') SERVIDOR,
       SYS_CONTEXT('USERENV', 'HOST') CLIENTE,
       SYS_CONTEXT('USERENV', 'DB_NAME') BANCO,
       SYS_CONTEXT('USERENV', 'OS_USER') USUARIO_SO,
       USER USUARIO,
       (SELECT E.CGC FROM TAVRO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA) CGC
  FROM DUAL

-- @Cidade
select id_cidade from tavro_fin.cidade where uf = :uf and descricao = :descricao

-- @InsereCidade
insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
values (:id_cidade, :id_cidade, :descricao, :uf, :codigo_municipio_ibge)

-- @Cep
select cep from tavro_fin.cep where cep = :cep

-- @InsereCep
insert into tavro_fin.cep (cep, logradouro, codigo_cidade, bairro)
values (:cep, :logradouro, :codigo_cidade, :bairro)
