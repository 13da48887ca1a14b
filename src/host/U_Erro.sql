-- @MensagemErro
select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual

-- @GravaInconsistencia
BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;

-- @ZeraInconsistencia
BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;
