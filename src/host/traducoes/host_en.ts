<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../U_Erro.cpp" line="56"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="62"/>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="63"/>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="28"/>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="44"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="45"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="55"/>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
</context>
</TS>
