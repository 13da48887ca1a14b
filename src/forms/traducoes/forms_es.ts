<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>QObject</name>
    <message>
        <location filename="../OperadorJanelas.cpp" line="75"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../OperadorJanelas.cpp" line="76"/>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="10"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="12"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="12"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="14"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="14"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="16"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="16"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="18"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="18"/>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <location filename="../C_DetailGrid2.cpp" line="8"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="9"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_EditorRegistro</name>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="23"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="24"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="24"/>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="26"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="27"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="27"/>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="46"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="49"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="52"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="171"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="20"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="20"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="21"/>
        <location filename="../C_EntryGrid2.cpp" line="68"/>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="21"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="22"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="22"/>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="24"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="24"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="25"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="25"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="28"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="28"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="43"/>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="68"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="135"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="35"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="36"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="37"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="58"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="67"/>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="68"/>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="72"/>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="83"/>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="83"/>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="84"/>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="84"/>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="85"/>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="85"/>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="86"/>
        <source>Menor ou Igual</source>
        <translation>Menor o Igual</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="86"/>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="87"/>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="87"/>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="88"/>
        <source>Maior ou Igual</source>
        <translation>Mayor o Igual</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="88"/>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="89"/>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="90"/>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="91"/>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="92"/>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="93"/>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="94"/>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="95"/>
        <source>Abre Parênteses</source>
        <translation>Abre Paréntesis</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="96"/>
        <source>Fecha Parênteses</source>
        <translation>Cierra Paréntesis</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="99"/>
        <location filename="../C_FiltroGlobal.cpp" line="132"/>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="100"/>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="101"/>
        <source>Valores informados</source>
        <translation>Valores informados</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="111"/>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="117"/>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agregar &gt;&gt;</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="118"/>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quitar</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="119"/>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="134"/>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="220"/>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="220"/>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="221"/>
        <source>Valor inválido!</source>
        <translation>¡Valor inválido!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="229"/>
        <location filename="../C_FiltroGlobal.cpp" line="248"/>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="239"/>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="250"/>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="252"/>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="293"/>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="293"/>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Verifique que el CRITERIO DE SELECCIÓN no tenga errores.</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <location filename="../C_Global_Form.cpp" line="14"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Listagem</name>
    <message>
        <location filename="../U_Listagem.cpp" line="139"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../U_Listagem.cpp" line="140"/>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaBase</name>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="61"/>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="62"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="63"/>
        <source>Confirma o registro selecionado</source>
        <translation>Confirma el registro seleccionado</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="64"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="65"/>
        <source>Fecha sem escolher</source>
        <translation>Cierra sin elegir</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="66"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="71"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="47"/>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="48"/>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="49"/>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para la búsqueda</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="50"/>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="51"/>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para la búsqueda</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="52"/>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="53"/>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para la búsqueda</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="54"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="103"/>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="39"/>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="114"/>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="40"/>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="115"/>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="85"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaLinha</name>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="58"/>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="59"/>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="60"/>
        <source>Finalizado</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="70"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="71"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="72"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="73"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="73"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="74"/>
        <source>Pesquisar:</source>
        <translation>Buscar:</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaMultiplaSelecao</name>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="40"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="41"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="42"/>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../U_Preview.cpp" line="23"/>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="27"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="27"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="28"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="28"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="29"/>
        <source>Salvar &amp;PDF</source>
        <translation>Guardar &amp;PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="29"/>
        <source>Salvar o relatório como PDF</source>
        <translation>Guardar el informe como PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="31"/>
        <source>Primeira</source>
        <translation>Primera</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="31"/>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="32"/>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="32"/>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="33"/>
        <source>Próxima</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="33"/>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="34"/>
        <source>Última</source>
        <translation>Última</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="34"/>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="54"/>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="56"/>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="61"/>
        <location filename="../U_Preview.cpp" line="95"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="93"/>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="141"/>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="153"/>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="154"/>
        <source>Documentos PDF (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="156"/>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <location filename="../C_Print_Form.cpp" line="9"/>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="12"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="12"/>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en pantalla</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="14"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="14"/>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="16"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="16"/>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <location filename="../C_Single_Form.cpp" line="14"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../C_Single_Form5.cpp" line="14"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../C_Single_Form5.cpp" line="14"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <location filename="../C_Filter.cpp" line="8"/>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../C_Filter.cpp" line="9"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../C_Filter.cpp" line="10"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <location filename="../C_Filter5.cpp" line="9"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../C_Filter5.cpp" line="10"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
</TS>
