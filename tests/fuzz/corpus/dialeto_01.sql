SELECT DECODE(SITUACAO, 'F', 'faturado', 'A', 'aberto', 'outro') FROM TAVRO_VEN.PEDIDO ORDER BY 1
