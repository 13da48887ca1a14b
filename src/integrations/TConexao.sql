-- Statements of the REST integration. The API and resource lookups run on the shared
-- connection; the API row, the resource row and the log run on the connection of the
-- integration's own, which commits by itself.

-- @RetornaNomeServico
SELECT R.STORED_PROCEDURE
  FROM TAVRO_MAT.INTEGRACAO_API A, TAVRO_MAT.INTEGRACAO_RECURSO R
 WHERE UPPER(A.NOME) LIKE '%' || UPPER(:NOME_API) || '%'
   AND A.URL IS NOT NULL
   AND R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API
   AND UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO)
 ORDER BY R.ID_INTEGRACAO_RECURSO

-- @RetornaNomeRecurso
SELECT R.NOME_RECURSO
  FROM TAVRO_MAT.INTEGRACAO_API A, TAVRO_MAT.INTEGRACAO_RECURSO R
 WHERE UPPER(A.NOME) LIKE '%' || UPPER(:NOME_API) || '%'
   AND A.URL IS NOT NULL
   AND R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API
   AND UPPER(R.STORED_PROCEDURE) = UPPER(:STORED_PROCEDURE)
 ORDER BY R.ID_INTEGRACAO_RECURSO

-- @TDadosAPI
SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA
  FROM TAVRO_MAT.INTEGRACAO_API
 WHERE UPPER(nome) = :nome_api

-- @TIntegracaoRecurso
select r.id_integracao_recurso, r.id_integracao_api, r.nome_recurso, r.stored_procedure, r.frequencia, r.id_job,
       r.resolve_automatico, r.ponteiro_integracao, r.ultima_mensagem
  from tavro_mat.integracao_recurso r
 where upper(r.nome_recurso) = upper( :nome_recurso )
   and upper(r.stored_procedure) like ('%'||upper(:stored_procedure)||'%')
   and rownum <= 1

-- @TIntegracaoLogSupera
-- Older pending attempts of the same document and operation are superseded by this one.
UPDATE tavro_mat.integracao_log
   SET id_resolve_integracao = :id_integracao_log,
       resolve_integracao = 0
 WHERE id_integracao_recurso = :id_integracao_recurso
   AND id_integracao_log < :id_integracao_log
   AND identificador = :identificador
   AND chave = :chave
   AND resolve_integracao = 1

-- @TIntegracaoLogInsere
INSERT INTO tavro_mat.integracao_log
  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,
   json_envio, json_retorno, mensagem_retorno, resolve_integracao)
VALUES
  (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao,
   :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)

-- @TIntegracaoRecursoPonteiro
UPDATE tavro_mat.integracao_recurso
   SET ponteiro_integracao = :ponteiro_integracao,
       ultima_mensagem = :ultima_mensagem
 WHERE id_integracao_recurso = :id_integracao_recurso
