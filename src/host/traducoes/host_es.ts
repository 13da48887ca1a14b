<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../U_Erro.cpp" line="56"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="62"/>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="63"/>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="28"/>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="44"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="45"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="55"/>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
</context>
</TS>
