# SPDX-License-Identifier: MIT
# Checks that the manual page PAGE names, in its title line, the version that
# PROGRAM --version prints, and that it holds no unfilled @PLACEHOLDER@.

file(READ ${PAGE} page)
if(page MATCHES "@[A-Za-z_]+@")
  message(FATAL_ERROR "${PAGE} holds a placeholder: ${CMAKE_MATCH_0}")
endif()
if(NOT page MATCHES "\n\\.TH [^\n]* \"mst ([^\"\n]*)\"")
  message(FATAL_ERROR "${PAGE}: no \"mst VERSION\" in the .TH line")
endif()
set(page_version "${CMAKE_MATCH_1}")

execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^[^ ]+ \\(mst\\) ([^\n]+)\n$")
  message(FATAL_ERROR "${PROGRAM} --version failed (${rc}) or printed:\n${out}")
endif()
if(NOT page_version STREQUAL CMAKE_MATCH_1)
  message(FATAL_ERROR
    "${PAGE} names version ${page_version}, ${PROGRAM} --version prints ${CMAKE_MATCH_1}")
endif()
