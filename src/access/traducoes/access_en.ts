<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
</TS>
