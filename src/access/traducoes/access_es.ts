<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TF_ExpedicaoParalisacao</name>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="23"/>
        <source>Paralisação</source>
        <translation>Paralización</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="46"/>
        <source>Pesquisa Motivos (F3)</source>
        <translation>Buscar motivos (F3)</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="49"/>
        <source>Cadastra um Novo Motivo (F4)</source>
        <translation>Registrar un nuevo motivo (F4)</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="54"/>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>TF_Login</name>
    <message>
        <location filename="../U_Login.cpp" line="52"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="59"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Escriba el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="71"/>
        <source>&amp;Usuário</source>
        <translation>&amp;Usuario</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="71"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="72"/>
        <source>&amp;Senha</source>
        <translation>&amp;Contraseña</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="72"/>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="111"/>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
</context>
<context>
    <name>TF_MotivoParalisacao</name>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="17"/>
        <source>Motivos para Paralisação do Embarque</source>
        <translation>Motivos de paralización del embarque</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="34"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="36"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="38"/>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_MotivoParalisacaoDetalhe</name>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="16"/>
        <source>Motivo Paralisação Detalhe</source>
        <translation>Detalle del motivo de paralización</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="27"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="28"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="29"/>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
</TS>
