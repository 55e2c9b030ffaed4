# SPDX-License-Identifier: MIT
# Installs BUILD into a prefix under WORK, as cmake --install --prefix does
# for a user, and checks the shell completion there: the folder holds
# mstcli's file, the same bytes as COMPLETION, and a link to it for each
# other program, by the name bash-completion looks for; then, where
# BASH_COMPLETION names bash-completion's main script, COMPLETION_TEST runs
# on that folder with the installed programs. WORK is emptied first.
#   cmake -D BUILD=... -D WORK=... -D DATADIR=... -D BINDIR=...
#     -D COMPLETION=... -D COMPLETION_TEST=... [-D BASH_COMPLETION=...]
#     -P install_test.cmake

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

set(dir ${prefix}/${DATADIR}/bash-completion/completions)
file(GLOB names RELATIVE ${dir} LIST_DIRECTORIES true ${dir}/*)
list(SORT names)
if(NOT names STREQUAL "kolejka;mstcli;mstlist")
  message(FATAL_ERROR "${dir} holds [${names}], not [kolejka;mstcli;mstlist]")
endif()
if(IS_SYMLINK ${dir}/mstcli OR IS_DIRECTORY ${dir}/mstcli)
  message(FATAL_ERROR "${dir}/mstcli is not a file")
endif()
file(READ ${dir}/mstcli got)
file(READ ${COMPLETION} want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "${dir}/mstcli is not ${COMPLETION}")
endif()
foreach(name mstlist kolejka)
  set(link ${dir}/${name})
  if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "${link} is not a link")
  endif()
  # Relative, so that the prefix can move (DESTDIR, an unpacked .deb).
  file(READ_SYMLINK ${link} target)
  if(NOT target STREQUAL "mstcli")
    message(FATAL_ERROR "${link} points to ${target}, not mstcli")
  endif()
endforeach()

if(BASH_COMPLETION)
  set(bin ${prefix}/${BINDIR})
  run(${COMPLETION_TEST} ${BASH_COMPLETION} ${dir}/..
    ${bin}/mstcli ${bin}/mstlist ${bin}/kolejka)
endif()
