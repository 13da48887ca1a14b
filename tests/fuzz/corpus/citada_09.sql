select /*PRG#4398*/ tavro_pcp.sq_numero_caixa.nextval caixa from dual
