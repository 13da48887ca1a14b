<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <location filename="../OperadorJanelas.cpp" line="75"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../OperadorJanelas.cpp" line="76"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="10"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="12"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="12"/>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="14"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="14"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="16"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="16"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the inquiry&apos;s data</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="18"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="18"/>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the inquiry&apos;s chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <location filename="../C_DetailGrid2.cpp" line="8"/>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="9"/>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>TF_EditorRegistro</name>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="23"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="24"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="24"/>
        <source>Grava e insere um novo registro</source>
        <translation>Save and insert a new record</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="26"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="27"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="27"/>
        <source>Grava e fecha a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="30"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="46"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="49"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="52"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../C_EditorRegistro.cpp" line="171"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="20"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="20"/>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="21"/>
        <location filename="../C_EntryGrid2.cpp" line="68"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="21"/>
        <source>Altera o registro corrente</source>
        <translation>Edit the current record</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="22"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="22"/>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="24"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="24"/>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="25"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="25"/>
        <source>Imprime relatório de conferência</source>
        <translation>Print a checking report</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="28"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="28"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="43"/>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="68"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid2.cpp" line="135"/>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="35"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="36"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="37"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="58"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="67"/>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="68"/>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="72"/>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="83"/>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="83"/>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="84"/>
        <source>Diferente</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="84"/>
        <source>Diferente de</source>
        <translation>Not equal to</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="85"/>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="85"/>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="86"/>
        <source>Menor ou Igual</source>
        <translation>Less or Equal</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="86"/>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="87"/>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="87"/>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="88"/>
        <source>Maior ou Igual</source>
        <translation>Greater or Equal</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="88"/>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="89"/>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="90"/>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="91"/>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="92"/>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="93"/>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="94"/>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="95"/>
        <source>Abre Parênteses</source>
        <translation>Open Parenthesis</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="96"/>
        <source>Fecha Parênteses</source>
        <translation>Close Parenthesis</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="99"/>
        <location filename="../C_FiltroGlobal.cpp" line="132"/>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="100"/>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="101"/>
        <source>Valores informados</source>
        <translation>Values given</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="111"/>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="117"/>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="118"/>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="119"/>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="134"/>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="220"/>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="220"/>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="221"/>
        <source>Valor inválido!</source>
        <translation>Invalid value!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="229"/>
        <location filename="../C_FiltroGlobal.cpp" line="248"/>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="239"/>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="250"/>
        <source>Valor Inicial</source>
        <translation>Initial Value</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="252"/>
        <source>Valor Final</source>
        <translation>Final Value</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="293"/>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <location filename="../C_FiltroGlobal.cpp" line="293"/>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Check the SELECTION CRITERION for errors.</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <location filename="../C_Global_Form.cpp" line="14"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Listagem</name>
    <message>
        <location filename="../U_Listagem.cpp" line="139"/>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <location filename="../U_Listagem.cpp" line="140"/>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaBase</name>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="61"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="62"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="63"/>
        <source>Confirma o registro selecionado</source>
        <translation>Confirm the selected record</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="64"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="65"/>
        <source>Fecha sem escolher</source>
        <translation>Close without choosing</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="66"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location filename="../C_PesquisaBase.cpp" line="71"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="47"/>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="48"/>
        <source>Conteúdo</source>
        <translation>Content</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="49"/>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="50"/>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="51"/>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="52"/>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="53"/>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="54"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="103"/>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="39"/>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="114"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="40"/>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="115"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5Report.cpp" line="85"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose a situation, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaLinha</name>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="58"/>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="59"/>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="60"/>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="70"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="71"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="72"/>
        <source>&amp;Idêntico</source>
        <translation>E&amp;xact</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="73"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="73"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaLinha.cpp" line="74"/>
        <source>Pesquisar:</source>
        <translation>Search:</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaMultiplaSelecao</name>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="40"/>
        <source>Selecionar Todos</source>
        <translation>Tick All</translation>
    </message>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="41"/>
        <source>Desmarcar Todos</source>
        <translation>Untick All</translation>
    </message>
    <message>
        <location filename="../C_PesquisaMultiplaSelecao.cpp" line="42"/>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../U_Preview.cpp" line="23"/>
        <source>Visualização</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="27"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="27"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="28"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="28"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="29"/>
        <source>Salvar &amp;PDF</source>
        <translation>Save &amp;PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="29"/>
        <source>Salvar o relatório como PDF</source>
        <translation>Save the report as PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="31"/>
        <source>Primeira</source>
        <translation>First</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="31"/>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="32"/>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="32"/>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="33"/>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="33"/>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="34"/>
        <source>Última</source>
        <translation>Last</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="34"/>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="54"/>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="56"/>
        <source>Paginação</source>
        <translation>Page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="59"/>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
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
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="141"/>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="153"/>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="154"/>
        <source>Documentos PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="156"/>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <location filename="../C_Print_Form.cpp" line="9"/>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="12"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="12"/>
        <source>Exibe o relatório no vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="14"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="14"/>
        <source>Imprime o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="16"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_Print_Form.cpp" line="16"/>
        <source>Fecha a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <location filename="../C_Single_Form.cpp" line="14"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../C_Single_Form5.cpp" line="14"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_Single_Form5.cpp" line="14"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <location filename="../C_Filter.cpp" line="8"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../C_Filter.cpp" line="9"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_Filter.cpp" line="10"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <location filename="../C_Filter5.cpp" line="9"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_Filter5.cpp" line="10"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
