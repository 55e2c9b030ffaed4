# SPDX-License-Identifier: MIT
# Renders the manual page PAGE as man does for a reader, in the C locale and
# in UTF-8, and fails on any warning; then checks that every option that
# PROGRAM --help lists is in the page.

foreach(locale C C.UTF-8)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} MANWIDTH=80
      ${MAN} --warnings -l ${PAGE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${PAGE} (${locale}) failed (${rc}):\n${warnings}")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
string(REGEX MATCHALL "\n +--?[a-z-]*" options "${help}")
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in:\n${help}")
endif()
foreach(option ${options})
  string(STRIP "${option}" option)
  if(NOT text MATCHES "\n +${option}[ \n]")
    message(FATAL_ERROR "${option} (from --help) is not an option in ${PAGE}:\n${text}")
  endif()
endforeach()
