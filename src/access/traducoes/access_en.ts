<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TF_ExpedicaoParalisacao</name>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="23"/>
        <source>Paralisação</source>
        <translation>Stoppage</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="30"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="46"/>
        <source>Pesquisa Motivos (F3)</source>
        <translation>Search reasons (F3)</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="49"/>
        <source>Cadastra um Novo Motivo (F4)</source>
        <translation>Register a new reason (F4)</translation>
    </message>
    <message>
        <location filename="../U_ExpedicaoParalisacao.cpp" line="54"/>
        <source>Motivo</source>
        <translation>Reason</translation>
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
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="71"/>
        <source>&amp;Usuário</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="71"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="72"/>
        <source>&amp;Senha</source>
        <translation>&amp;Password</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="72"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../U_Login.cpp" line="111"/>
        <source>Senha e usuário não combinam !</source>
        <translation>User and password do not match!</translation>
    </message>
</context>
<context>
    <name>TF_MotivoParalisacao</name>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="17"/>
        <source>Motivos para Paralisação do Embarque</source>
        <translation>Reasons for stopping the loading</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="34"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="36"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacao.cpp" line="38"/>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
</context>
<context>
    <name>TF_MotivoParalisacaoDetalhe</name>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="16"/>
        <source>Motivo Paralisação Detalhe</source>
        <translation>Stoppage reason detail</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="27"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="28"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../U_MotivoParalisacaoDetalhe.cpp" line="29"/>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
</context>
</TS>
