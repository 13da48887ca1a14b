# Helpers shared by every folder of the project.

# expedicao_test(NAME SOURCES... LIBS lib...)
# One QtTest executable registered with CTest. Widgets render offscreen and every test
# gets a private runtime folder, so tests never need a display.
set(EXPEDICAO_TEST_RUNTIME "${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY "${EXPEDICAO_TEST_RUNTIME}")
file(CHMOD "${EXPEDICAO_TEST_RUNTIME}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(expedicao_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${EXPEDICAO_TEST_RUNTIME};EXPEDICAO_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;LC_ALL=C.UTF-8")
endfunction()
