# SPDX-License-Identifier: MIT
# Builds and runs the consumer project in heap/consumer, as a user would:
#   MODE=installed     install BUILD into a prefix, then find_package(mst)
#   MODE=subdirectory  add_subdirectory(SOURCE) inside the consumer
#   MODE=pkgconfig     install BUILD into a prefix, then the consumer's two
#                      files straight through the compiler CXX, with the
#                      flags PKG_CONFIG gives for mst, at every standard
#                      from C++11 to C++20
# The CMake consumer is configured at C++11, the least the header needs, and
# with GoogleTest disabled, so that a package that raised the standard or a
# project that demanded GoogleTest would fail here. The app prints the
# standard it was compiled at (__cplusplus). Each mode also builds the
# README's dijkstra() (DIJKSTRA, taken from the README by the build) with the
# consumer's dijkstra_main.cpp (pkg-config: at C++11 and C++20), and runs
# it. WORK is emptied first.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_files want)
  foreach(f ${ARGN})
    if(want AND NOT EXISTS ${f})
      message(FATAL_ERROR "missing: ${f}")
    elseif(NOT want AND EXISTS ${f})
      message(FATAL_ERROR "should not be there: ${f}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(dijkstra_out "0 3 1 1099511627779 - \n")

if(MODE STREQUAL "installed")
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  expect_files(TRUE
    ${prefix}/include/mst/heap.h
    ${prefix}/share/cmake/mst/mstConfig.cmake
    ${prefix}/share/cmake/mst/mstConfigVersion.cmake
    ${prefix}/share/cmake/mst/mstTargets.cmake
    ${prefix}/bin/mstcli ${prefix}/bin/mstlist ${prefix}/bin/kolejka)
  foreach(page mstcli mstlist kolejka)
    set(path ${prefix}/share/man/man1/${page}.1)
    expect_files(TRUE ${path})
    file(READ ${path} text)
    if(text MATCHES "@PROJECT_VERSION@")
      message(FATAL_ERROR "the version was not filled into ${path}")
    endif()
  endforeach()
  # Only the project's own folder goes into include/.
  expect_files(FALSE ${prefix}/include/heap.h)
  set(how -D CMAKE_PREFIX_PATH=${prefix})
elseif(MODE STREQUAL "subdirectory")
  set(how -D MST_SOURCE=${SOURCE})
elseif(MODE STREQUAL "pkgconfig")
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  # Only the prefix's files: an mst installed on the machine must not answer.
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/share/pkgconfig)
  unset(ENV{PKG_CONFIG_PATH})
  run(${PKG_CONFIG} --modversion mst)
  if(NOT out STREQUAL "${VERSION}\n")
    message(FATAL_ERROR "pkg-config --modversion mst gave '${out}', not ${VERSION}")
  endif()
  run(${PKG_CONFIG} --cflags mst)
  separate_arguments(cflags UNIX_COMMAND "${out}")
  set(consumer ${CMAKE_CURRENT_LIST_DIR}/consumer)
  foreach(std 11 14 17 20)
    set(app ${WORK}/app${std})
    run(${CXX} -std=c++${std} -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror
      ${cflags} ${consumer}/app.cpp ${consumer}/console.cpp -o ${app})
    run(${app})
    if(NOT out MATCHES "^1 3 5 7 1 4 3 2 3 0 2 1 consumer console, own heap, C\\+\\+ 20${std}[0-9][0-9]\n$")
      message(FATAL_ERROR "app built at C++${std} printed: ${out}")
    endif()
    # The README's Dijkstra at the least and the newest standard: the
    # README tests build it at both already, with two compilers.
    if(std EQUAL 11 OR std EQUAL 20)
      run(${CXX} -std=c++${std} -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror
        ${cflags} ${consumer}/dijkstra_main.cpp ${DIJKSTRA} -o ${WORK}/dijkstra${std})
      run(${WORK}/dijkstra${std})
      if(NOT out STREQUAL "${dijkstra_out}")
        message(FATAL_ERROR "the README's dijkstra built at C++${std} printed: ${out}")
      endif()
    endif()
  endforeach()
  return()
else()
  message(FATAL_ERROR "MODE must be installed, subdirectory or pkgconfig")
endif()

set(build ${WORK}/build)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer -B ${build}
  -G ${GENERATOR} -D CMAKE_CXX_COMPILER=${CXX}
  -D CMAKE_CXX_STANDARD=11 -D CMAKE_CXX_STANDARD_REQUIRED=ON
  -D CMAKE_CXX_EXTENSIONS=OFF
  -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON -D DIJKSTRA=${DIJKSTRA} ${how})
# Beside the app, one program that links the project's own console, so that
# both consoles are built and linked in one tree; the rest would only take
# time.
if(MODE STREQUAL "subdirectory")
  run(${CMAKE_COMMAND} --build ${build} --target app dijkstra mst_kolejka)
else()
  run(${CMAKE_COMMAND} --build ${build})
endif()
run(${build}/app)
if(NOT out STREQUAL "1 3 5 7 1 4 3 2 3 0 2 1 consumer console, own heap, C++ 201103\n")
  message(FATAL_ERROR "app printed: ${out}")
endif()
run(${build}/dijkstra)
if(NOT out STREQUAL "${dijkstra_out}")
  message(FATAL_ERROR "the README's dijkstra printed: ${out}")
endif()

if(MODE STREQUAL "subdirectory")
  # Pulled in, the project brings no tests and installs nothing.
  expect_files(FALSE ${build}/mst/CTestTestfile.cmake)
  run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
  expect_files(FALSE ${prefix}/bin ${prefix}/include ${prefix}/share)
endif()
