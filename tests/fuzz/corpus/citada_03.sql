select ativa from tavro_ven.entidade where id_entidade = :id_entidade
