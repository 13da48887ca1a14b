# Manual pages from the program's own help texts, one per verb: run at build time as
#   cmake -DPROGRAMA=bin/expedicao -DSAIDA=man -DVERSAO=0.1.0 -P Manuais.cmake
# The verbs are those "expedicao --help" lists, so a new verb gets its page by itself.
find_program(HELP2MAN help2man REQUIRED)
file(REMOVE_RECURSE "${SAIDA}")
file(MAKE_DIRECTORY "${SAIDA}")
set(ENV{LC_ALL} C.UTF-8)

execute_process(COMMAND "${PROGRAMA}" --help OUTPUT_VARIABLE ajuda RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} --help terminou com ${rc}")
endif()

# The verbs: the indented lines after the "Verbos" heading, up to the first blank line.
string(REPLACE "\n" ";" linhas "${ajuda}")
set(verbos "")
set(naLista FALSE)
foreach(l IN LISTS linhas)
  if(l MATCHES "^Verbos")
    set(naLista TRUE)
  elseif(naLista AND l STREQUAL "")
    break()
  elseif(naLista AND l MATCHES "^  [^ ]")
    string(STRIP "${l}" l)
    string(REGEX REPLACE "  .*$" "" nome "${l}")
    string(REGEX REPLACE "^[^ ]+( [^ ]+)*  +" "" resumo "${l}")
    if(resumo STREQUAL l)
      set(resumo "")
    endif()
    list(APPEND verbos "${nome}|${resumo}")
  endif()
endforeach()

function(pagina nome resumo opcao_ajuda arquivo)
  execute_process(
    COMMAND "${HELP2MAN}" --locale=C.UTF-8 --no-info --no-discard-stderr --section=1
            "--name=@RESUMO@" "--version-string=${nome} ${VERSAO}"
            "--help-option=${opcao_ajuda}" --output "${SAIDA}/${arquivo}" "${PROGRAMA}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "help2man falhou para ${nome}")
  endif()
  # help2man reads its own arguments as Latin-1: the summary goes in afterwards.
  file(READ "${SAIDA}/${arquivo}" texto)
  string(REPLACE "@RESUMO@" "${resumo}" texto "${texto}")
  file(WRITE "${SAIDA}/${arquivo}" "${texto}")
endfunction()

pagina(expedicao "o hospedeiro da expedição e as ferramentas dos técnicos" --help expedicao.1)
foreach(v IN LISTS verbos)
  string(REPLACE "|" ";" partes "${v}")
  list(GET partes 0 verbo)
  list(GET partes 1 resumo)
  if(resumo STREQUAL "")
    set(resumo "${verbo}")
  endif()
  string(REGEX REPLACE "[.]$" "" resumo "${resumo}")
  string(REPLACE " " "-" arquivo "expedicao-${verbo}")
  pagina("${arquivo}" "${resumo}" "${verbo} --help" "${arquivo}.1")
endforeach()
