-- Statements of the data module: what a session it opened itself runs after connecting.

-- @SetNlsParameters
BEGIN TAVRO.SET_NLS_PARAMETERS; END;

-- @SetEmpresa
BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;
