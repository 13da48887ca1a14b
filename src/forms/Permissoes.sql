-- What the connected user may do in record windows.

-- @Permissoes
SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT,
       NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE,
       NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE
  from DUAL
