<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
</TS>
