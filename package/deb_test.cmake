# SPDX-License-Identifier: MIT
# Makes the .deb from the build that CONFIG (its CPackConfig.cmake) belongs
# to, into WORK, and checks it as a Debian user would meet it: its name and
# control fields, its exact file list, then, unpacked into WORK/root, the
# programs run from there, the manual pages, the heap header through
# pkg-config, and the shell completion. WORK is emptied first.

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what}:\n${got}\nexpected:\n${want}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CPACK} -G DEB --config ${CONFIG} -B ${WORK})

# The name is Debian's: mst_VERSION_ARCH.deb, the machine's architecture.
find_program(DPKG dpkg REQUIRED)
run(${DPKG} --print-architecture)
string(STRIP "${out}" arch)
file(GLOB debs RELATIVE ${WORK} ${WORK}/*.deb)
expect("packages made" "${debs}" "mst_${VERSION}_${arch}.deb")
set(deb ${WORK}/${debs})

# Control fields. Description: the short line, then the long text.
foreach(field Package Version Architecture Maintainer Section Priority)
  run(${DPKG_DEB} --field ${deb} ${field})
  string(STRIP "${out}" ${field})
endforeach()
expect("Package" "${Package}" "mst")
expect("Version" "${Version}" "${VERSION}")
expect("Architecture" "${Architecture}" "${arch}")
expect("Section" "${Section}" "math")
expect("Priority" "${Priority}" "optional")
if(NOT Maintainer MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "Maintainer is not 'Name <address>': ${Maintainer}")
endif()
run(${DPKG_DEB} --field ${deb} Description)
if(NOT out MATCHES "^minimum spanning trees [^\n]+\n( [^\n]+\n)+$")
  message(FATAL_ERROR "Description is not a short line and a long text:\n${out}")
endif()

# The file list, exactly: what each file is, its mode and owner.
run(${DPKG_DEB} --contents ${deb})
string(REGEX REPLACE "\n$" "" lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(files)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([-dl][rwx-]+) root/root +[0-9]+ [0-9-]+ [0-9:]+ \\./(.*)$")
    message(FATAL_ERROR "unexpected entry in the .deb: ${line}")
  endif()
  set(entry "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  if(NOT entry MATCHES "^d")
    list(APPEND files "${entry}")
  endif()
endforeach()
list(SORT files COMPARE STRING)
set(program "-rwxr-xr-x")
set(data "-rw-r--r--")
set(link "lrwxrwxrwx")
set(want
  "${program} usr/bin/kolejka"
  "${program} usr/bin/mstcli"
  "${program} usr/bin/mstlist"
  "${data} usr/include/mst/heap.h"
  "${link} usr/share/bash-completion/completions/kolejka -> mstcli"
  "${data} usr/share/bash-completion/completions/mstcli"
  "${link} usr/share/bash-completion/completions/mstlist -> mstcli"
  "${data} usr/share/cmake/mst/mstConfig.cmake"
  "${data} usr/share/cmake/mst/mstConfigVersion.cmake"
  "${data} usr/share/cmake/mst/mstTargets.cmake"
  "${data} usr/share/doc/mst/copyright"
  "${data} usr/share/man/man1/kolejka.1.gz"
  "${data} usr/share/man/man1/mstcli.1.gz"
  "${data} usr/share/man/man1/mstlist.1.gz"
  "${data} usr/share/pkgconfig/mst.pc")
list(SORT want COMPARE STRING)
string(REPLACE ";" "\n" files "${files}")
string(REPLACE ";" "\n" want "${want}")
expect("files in the .deb" "${files}" "${want}")

set(root ${WORK}/root)
run(${DPKG_DEB} --extract ${deb} ${root})
set(bin ${root}/usr/bin)

# The copyright file carries LICENSE's text whole, in Debian's form.
file(READ ${root}/usr/share/doc/mst/copyright copyright)
file(READ ${SOURCE}/LICENSE license)
if(NOT copyright MATCHES "\nFiles: \\*\nCopyright: [^\n]+\nLicense: Expat\n(( [^\n]+\n)+)$")
  message(FATAL_ERROR "not a copyright file in Debian's form:\n${copyright}")
endif()
string(REGEX REPLACE "(^|\n) \\.?" "\\1" text "${CMAKE_MATCH_1}")
string(FIND "${license}" "${text}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the copyright file's license text is not LICENSE's:\n${text}")
endif()

# Depends: every shared library a program needs comes from a package the
# .deb names, and a program that needs none (linked statically) asks for
# nothing.
find_program(READELF readelf REQUIRED)
find_program(DPKG_QUERY dpkg-query REQUIRED)
run(${DPKG_DEB} --field ${deb} Depends)
string(STRIP "${out}" depends)
set(needed)
foreach(p mstcli mstlist kolejka)
  run(${READELF} --dynamic ${bin}/${p})
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" libs "${out}")
  foreach(lib IN LISTS libs)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" lib "${lib}")
    list(APPEND needed ${lib})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES needed)
if(needed STREQUAL "")
  expect("Depends of programs that need no shared library" "${depends}" "")
endif()
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE ", *" ";" names "${names}")
foreach(lib IN LISTS needed)
  run(${DPKG_QUERY} --search "*/${lib}")
  string(REGEX REPLACE "[:,].*" "" owner "${out}")
  if(NOT owner IN_LIST names)
    message(FATAL_ERROR "${lib} comes from ${owner}, not in Depends: ${depends}")
  endif()
endforeach()

# The programs, run from the unpacked tree.
foreach(p mstcli mstlist kolejka)
  run(${bin}/${p} --version)
  expect("${p} --version" "${out}" "${p} (mst) ${VERSION}\n")
endforeach()
run(${bin}/mstcli ${SOURCE}/examples/triangle.txt)
if(NOT out MATCHES "^wartosc minimalnego drzewa rozpinaj.cego: 3\n$")
  message(FATAL_ERROR "mstcli printed: ${out}")
endif()
file(COPY ${SOURCE}/examples/DROZ1.DAT DESTINATION ${WORK}/data)
execute_process(COMMAND ${bin}/mstlist WORKING_DIRECTORY ${WORK}/data
  INPUT_FILE /dev/null OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Nodes: [0-9]+\n.*: [0-9]+\n")
  message(FATAL_ERROR "mstlist (${rc}) printed: ${out}")
endif()
execute_process(COMMAND ${bin}/kolejka INPUT_FILE /dev/null OUTPUT_VARIABLE out RESULT_VARIABLE rc)
expect("kolejka (${rc})" "${out}" "| 1 | 2 | 3 | 4 | 0 | \n")

# The compressed manual pages read without a warning.
find_program(MAN man)
if(MAN)
  foreach(p mstcli mstlist kolejka)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=80
        ${MAN} --warnings -l ${root}/usr/share/man/man1/${p}.1.gz
      RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "\n +${p} ")
      message(FATAL_ERROR "man -l ${p}.1.gz (${rc}):\n${warnings}${text}")
    endif()
  endforeach()
endif()

# The heap through pkg-config, from the unpacked tree alone: the flags name
# its include folder, and the consumer builds at the least standard.
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_LIBDIR} ${root}/usr/share/pkgconfig)
  unset(ENV{PKG_CONFIG_PATH})
  run(${PKG_CONFIG} --cflags mst)
  string(STRIP "${out}" cflags)
  if(NOT cflags MATCHES "^-I([^ ]+)$")
    message(FATAL_ERROR "pkg-config --cflags mst gave: ${cflags}")
  endif()
  file(REAL_PATH "${CMAKE_MATCH_1}" include)
  file(REAL_PATH ${root}/usr/include want)
  expect("include folder of mst.pc" "${include}" "${want}")
  set(consumer ${SOURCE}/heap/consumer)
  run(${CXX} -std=c++11 -Wall -Wextra -Wpedantic -Werror ${cflags}
    ${consumer}/app.cpp ${consumer}/console.cpp -o ${WORK}/app)
  run(${WORK}/app)
  expect("consumer" "${out}" "1 3 5 7 1 4 3 2 3 0 2 1 consumer console, own heap, C++ 201103\n")
endif()

# The completion, as bash-completion finds it in the unpacked tree.
if(BASH_COMPLETION)
  run(${COMPLETION_TEST} ${BASH_COMPLETION} ${root}/usr/share/bash-completion
    ${bin}/mstcli ${bin}/mstlist ${bin}/kolejka)
endif()
