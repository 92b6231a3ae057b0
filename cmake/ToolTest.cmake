# SPDX-License-Identifier: MIT
# dizi_tool_test(NAME <name> TOOLS <program>... COMMAND <command>...)
# A test that needs programs outside the build (validators, X servers,
# Valgrind, lintian, ...). Where one is missing the test is skipped, naming
# it, rather than failed (tests/run-with-tools.sh); the tools are looked for
# when the test runs, so installing them needs no new configure.
function(dizi_tool_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "TOOLS;COMMAND")
  add_test(NAME ${arg_NAME}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-with-tools.sh ${arg_TOOLS} -- ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
