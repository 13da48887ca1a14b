select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual
