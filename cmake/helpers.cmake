# SPDX-License-Identifier: MIT
# The functions the folders' CMakeLists.txt use, included once from the top
# level before any folder.

# The programs link everything in, the C and C++ runtimes too: a process
# that needs no dynamic loader skips the loading and relocation that are a
# sizeable part of a short run (see bench/RESULTS.md), and a
# position-independent static link keeps address randomisation. Left out
# where the runtime cannot be linked that way: under sanitizers, whose
# runtimes are shared, and on Windows, whose MinGW build links statically
# already. mst_program() adds the flag.
option(MST_STATIC "Link the programs statically where the toolchain can" ON)
set(mst_static_flag "")
if(MST_STATIC AND NOT WIN32 AND NOT MST_LIBFUZZER
   AND NOT MST_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -static-pie MST_HAVE_STATIC_PIE)
  if(MST_HAVE_STATIC_PIE)
    set(mst_static_flag -static-pie)
  else()
    check_linker_flag(CXX -static MST_HAVE_STATIC)
    if(MST_HAVE_STATIC)
      set(mst_static_flag -static)
    endif()
  endif()
endif()

# A program: links TARGET statically where it can (above), installs it and
# its manual page, NAME.1 in the program's folder, which names the version
# as literal text so that it reads right in the source tree too. Where the
# tests are built for this machine, checks that the page names the version
# the program prints, and, where man is found, renders it (a cross build
# cannot run the program it asks).
function(mst_program target name)
  if(mst_static_flag)
    target_link_options(${target} PRIVATE ${mst_static_flag})
  endif()
  if(MST_INSTALL)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  if(MST_TESTS AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME man_version.${name}
      COMMAND ${CMAKE_COMMAND}
        -D PAGE=${CMAKE_CURRENT_SOURCE_DIR}/${name}.1
        -D PROGRAM=$<TARGET_FILE:${target}>
        -P ${PROJECT_SOURCE_DIR}/tests/man_version_test.cmake)
  endif()
  find_program(MST_MAN man)
  if(MST_TESTS AND MST_MAN AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME man.${name}
      COMMAND ${CMAKE_COMMAND}
        -D MAN=${MST_MAN}
        -D PAGE=${CMAKE_CURRENT_SOURCE_DIR}/${name}.1
        -D PROGRAM=$<TARGET_FILE:${target}>
        -P ${PROJECT_SOURCE_DIR}/tests/man_test.cmake)
  endif()
endfunction()

# Lists TARGET's tests for CTest, each as a test of its own. Under an
# emulator (Wine) they are listed when CTest starts, not at link time, so
# that building needs no emulator; and there, where starting a program costs
# far more than most tests do, a test runs a whole suite in one start
# (cmake/suites.cmake), but for the suites that the target's MST_APART
# property names (GoogleTest patterns of suite names), whose tests each take
# long enough to run one per start. TEST_PREFIX, TEST_SUFFIX, SKIP (patterns
# of tests left out) and PROPERTIES as gtest_discover_tests takes them.
function(mst_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_PREFIX;TEST_SUFFIX" "SKIP;PROPERTIES")
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(pass "")
    if(arg_SKIP)
      list(JOIN arg_SKIP ":" skip)
      set(pass TEST_FILTER "-${skip}")
    endif()
    if(arg_PROPERTIES)
      list(APPEND pass PROPERTIES ${arg_PROPERTIES})
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${arg_TEST_PREFIX}" TEST_SUFFIX "${arg_TEST_SUFFIX}"
      ${pass})
    return()
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}${arg_TEST_SUFFIX})
  file(GENERATE OUTPUT ${base}_suites.cmake CONTENT
"set(EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(NAME [==[${target}]==])
set(PREFIX [==[${arg_TEST_PREFIX}]==])
set(SUFFIX [==[${arg_TEST_SUFFIX}]==])
set(SKIP [==[${arg_SKIP}]==])
set(APART [==[$<TARGET_PROPERTY:${target},MST_APART>]==])
set(PROPERTIES [==[${arg_PROPERTIES}]==])
set(OUT [==[${base}_listed.cmake]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites.cmake)
endfunction()

# Under an emulator, the suites of TARGET named by the GoogleTest patterns
# run a test per start, not a suite per start: those whose tests take
# seconds each there, so that no one CTest test runs long.
#   mst_tests_apart(mst_reader_test ReaderModel *ReaderPathsToken)
function(mst_tests_apart target)
  set_property(TARGET ${target} APPEND PROPERTY MST_APART ${ARGN})
endfunction()

# The reader's ways of finding numbers besides the best one this machine has
# (intreader::paths()): the tests of what reads through it run on each of
# them too. An x86-64 build has plain and SSE2, and AVX2 on Linux only.
set(MST_READER_OTHER_PATHS "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  if(WIN32)
    set(MST_READER_OTHER_PATHS plain)
  else()
    set(MST_READER_OTHER_PATHS plain sse2)
  endif()
endif()

# Lists TARGET's tests once more for each path in MST_READER_OTHER_PATHS,
# named with the path after a dot and run with MST_READER_PATH set to it
# (which the programs the tests start inherit). SKIP: the suites (GoogleTest
# patterns) that are not listed again, those that try every path themselves
# or read nothing through the reader.
#   mst_tests_on_every_path(mst_reader_test SKIP *ReaderPaths*)
function(mst_tests_on_every_path target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SKIP")
  # Under an emulator or the sanitizers, where programs start or run many
  # times slower, the tests that start programs run on the best path only:
  # the other paths' code is the same as in the plain native build, whose
  # programs run on every path, and the reader's own tests still run on
  # each path here.
  get_target_property(starts ${target} MST_STARTS_PROGRAMS)
  if((CMAKE_CROSSCOMPILING_EMULATOR OR MST_SANITIZE) AND starts)
    return()
  endif()
  foreach(p IN LISTS MST_READER_OTHER_PATHS)
    mst_discover_tests(${target} TEST_SUFFIX ".${p}" SKIP ${arg_SKIP}
      PROPERTIES ENVIRONMENT "MST_READER_PATH=${p}")
  endforeach()
endfunction()

# A test of a folder's own code: NAME built from the SOURCES and linked with
# the LIBS, testutil and GoogleTest's main, its tests listed for CTest.
#   mst_unit_test(mst_heap_test SOURCES heap_test.cpp LIBS mst_heap)
function(mst_unit_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} mst_testutil GTest::gtest_main)
  mst_discover_tests(${name})
endfunction()

# A test that runs the built PROGRAM target (or several): the path of each
# reaches the test as the macro named by the program's file name in upper
# case (MSTCLI, KOLEJKA), the sample folder as EXAMPLES.
function(mst_program_test name source program)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE mst_testutil GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
  foreach(p IN ITEMS ${program} ${ARGN})
    get_target_property(file ${p} OUTPUT_NAME)
    if(NOT file)
      set(file ${p})
    endif()
    string(TOUPPER ${file} macro)
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${p}>")
    add_dependencies(${name} ${p})
  endforeach()
  set_target_properties(${name} PROPERTIES MST_STARTS_PROGRAMS ON)
  # Under an emulator (where a program start takes most of a second) and
  # under the sanitizers (where programs run many times slower), the largest
  # tables of modes and seeds are sampled and the largest graphs made
  # smaller (testutil/row.h).
  if(CMAKE_CROSSCOMPILING_EMULATOR OR MST_SANITIZE)
    target_compile_definitions(${name} PRIVATE MST_SLOW_PROGRAMS)
  endif()
  mst_discover_tests(${name})
endfunction()
