# SPDX-License-Identifier: MIT
# Makes the .deb from the build that CONFIG (its CPackConfig.cmake) belongs
# to, into WORK, and checks it as a Debian user would meet it: its name and
# control fields, its exact file list, then, unpacked into WORK/root, the
# programs run from there, the manual pages, the changelog and the lintian
# overrides, the heap header through pkg-config (the consumer and the
# README's Dijkstra, DIJKSTRA), and the shell completion;
# last, where LINTIAN names lintian, its verdict at its default level. WORK
# is emptied first.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/run_step.cmake)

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

set(root ${WORK}/root)
run(${DPKG_DEB} --extract ${deb} ${root})
set(bin ${root}/usr/bin)

# What the programs link: the shared libraries each names (for Depends),
# and which are static position-independent executables, ELF type DYN that
# name no library, which lintian takes for shared libraries that lack
# them: each of those needs an override, and no other program has one.
find_program(READELF readelf REQUIRED)
set(needed)
set(static_pie)
foreach(p kolejka mstcli mstlist)
  run(${READELF} --dynamic ${bin}/${p})
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" libs "${out}")
  foreach(lib IN LISTS libs)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" lib "${lib}")
    list(APPEND needed ${lib})
  endforeach()
  run(${READELF} --file-header ${bin}/${p})
  if(out MATCHES "\n *Type: +DYN " AND libs STREQUAL "")
    list(APPEND static_pie ${p})
  endif()
endforeach()
list(REMOVE_DUPLICATES needed)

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
  "${data} usr/share/doc/mst/changelog.gz"
  "${data} usr/share/doc/mst/copyright"
  "${data} usr/share/man/man1/kolejka.1.gz"
  "${data} usr/share/man/man1/mstcli.1.gz"
  "${data} usr/share/man/man1/mstlist.1.gz"
  "${data} usr/share/pkgconfig/mst.pc")
if(static_pie)
  list(APPEND want "${data} usr/share/lintian/overrides/mst")
endif()
list(SORT want COMPARE STRING)
string(REPLACE ";" "\n" files "${files}")
string(REPLACE ";" "\n" want "${want}")
expect("files in the .deb" "${files}" "${want}")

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

# The changelog and the manual pages as gzip -9n leaves them: no file name
# and no time in the header (flags and time all zero), maximum compression
# (extra flags 2). The changelog is package/changelog, and its first entry
# names this package and version.
find_program(GZIP gzip REQUIRED)
set(doc ${root}/usr/share/doc/mst)
foreach(gz ${doc}/changelog.gz ${root}/usr/share/man/man1/kolejka.1.gz
    ${root}/usr/share/man/man1/mstcli.1.gz ${root}/usr/share/man/man1/mstlist.1.gz)
  file(READ ${gz} header LIMIT 9 HEX)
  expect("gzip header of ${gz}" "${header}" "1f8b08000000000002")
endforeach()
run(${GZIP} -dc ${doc}/changelog.gz)
file(READ ${SOURCE}/package/changelog changelog)
expect("changelog.gz unpacked" "${out}" "${changelog}")
if(NOT changelog MATCHES "^([^ ]+) \\(([^)]+)\\) ")
  message(FATAL_ERROR "package/changelog does not begin with an entry")
endif()
expect("package in the changelog's first entry" "${CMAKE_MATCH_1}" "mst")
expect("version in the changelog's first entry" "${CMAKE_MATCH_2}" "${VERSION}")

# The overrides: the reason, then one line for each static-pie program.
if(static_pie)
  file(STRINGS ${root}/usr/share/lintian/overrides/mst lines)
  set(reason)
  set(overrides)
  foreach(line IN LISTS lines)
    if(line MATCHES "^# .")
      list(APPEND reason "${line}")
    else()
      list(APPEND overrides "${line}")
    endif()
  endforeach()
  if(NOT reason)
    message(FATAL_ERROR "the lintian overrides give no reason")
  endif()
  list(TRANSFORM static_pie REPLACE "(.+)" "mst: shared-library-lacks-prerequisites [usr/bin/\\1]")
  list(SORT overrides)
  expect("lintian overrides" "${overrides}" "${static_pie}")
endif()

# Depends: every shared library a program needs comes from a package the
# .deb names, and a program that needs none (linked statically) asks for
# nothing.
find_program(DPKG_QUERY dpkg-query REQUIRED)
run(${DPKG_DEB} --field ${deb} Depends)
string(STRIP "${out}" depends)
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
  # The README's Dijkstra, as the build took it from the README.
  run(${CXX} -std=c++11 -Wall -Wextra -Wpedantic -Werror ${cflags}
    ${consumer}/dijkstra_main.cpp ${DIJKSTRA} -o ${WORK}/dijkstra)
  run(${WORK}/dijkstra)
  expect("the README's dijkstra" "${out}" "0 3 1 1099511627779 - \n")
endif()

# The completion, as bash-completion finds it in the unpacked tree.
if(BASH_COMPLETION)
  run(${COMPLETION_TEST} ${BASH_COMPLETION} ${root}/usr/share/bash-completion
    ${bin}/mstcli ${bin}/mstlist ${bin}/kolejka)
endif()

# lintian, at its default level and without the user's settings: no error
# and no warning.
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-cfg --fail-on error,warning ${deb}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian (${rc}):\n${out}${err}")
  endif()
endif()
