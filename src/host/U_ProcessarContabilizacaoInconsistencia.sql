-- @Q_Inconsistencia
SELECT i.*, substr(i.descricao_erro, 1, 250) descricao
  FROM tavro_fis.inconsistencia_contabilizacao i
 ORDER BY i.data, i.especie
