# SPDX-License-Identifier: MIT
# Lists a GoogleTest program's tests when CTest starts, under the emulator,
# and adds a CTest test for each suite: the program started once with the
# suite's filter. Suites named in APART get a test for each of their tests
# instead. mst_discover_tests() writes the variables and includes this from
# a script that CTest runs (TEST_INCLUDE_FILES); the listing is kept in
# OUT and made again when the program is newer or what is asked of it
# (SUFFIX, SKIP, APART, PROPERTIES) changed.
#
# REQUIRES: EMULATOR (a list: the command that runs a Windows program),
# PROGRAM (its path), NAME (the program's target, for messages), PREFIX and
# SUFFIX (around each test's name), SKIP (GoogleTest patterns left out),
# APART (GoogleTest patterns of suite names), PROPERTIES (CTest test
# properties, as set_tests_properties takes them), OUT.

if(NOT EXISTS "${PROGRAM}")
  add_test("${PREFIX}${NAME}${SUFFIX}_NOT_BUILT" "${PROGRAM}")
  return()
endif()

set(key "# ${SUFFIX}|${SKIP}|${APART}|${PROPERTIES}")
string(REPLACE ";" "," key "${key}")
set(listed "")
if(EXISTS "${OUT}" AND NOT "${PROGRAM}" IS_NEWER_THAN "${OUT}")
  file(STRINGS "${OUT}" listed LIMIT_COUNT 1)
endif()
if(NOT listed STREQUAL key)
  set(negative "")
  if(SKIP)
    list(JOIN SKIP ":" negative)
    set(negative "-${negative}")
  endif()
  set(filter "")
  if(negative)
    set(filter "--gtest_filter=${negative}")
  endif()
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --gtest_list_tests ${filter}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    # A test that fails with the listing's own words.
    add_test("${PREFIX}${NAME}${SUFFIX}_NOT_LISTED" ${EMULATOR} "${PROGRAM}" --gtest_list_tests ${filter})
    return()
  endif()

  # The patterns of APART as regular expressions over a suite's name.
  set(apart_res "")
  foreach(glob IN LISTS APART)
    string(REPLACE "." "\\." re "${glob}")
    string(REPLACE "*" ".*" re "${re}")
    string(REPLACE "?" "." re "${re}")
    list(APPEND apart_res "^${re}$")
  endforeach()

  # Each line: "Suite." (a parameterized suite's name holds a '/'), then
  # "  Test" lines; either may end in "  # ..." (the parameter).
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "${key}\n")
  set(apart_suite FALSE)
  # A test that runs one test is skipped when GoogleTest skips it; one that
  # runs a suite passes or fails as the program does, so that a skipped
  # test cannot hide a failed one.
  function(add_one name filter one)
    set(test "[==[${PREFIX}${name}${SUFFIX}]==]")
    set(line "add_test(${test} ${quoted_emulator} [==[${PROGRAM}]==] [==[--gtest_filter=${filter}${negative}]==])\n")
    set(properties "${quoted_properties}")
    if(one)
      string(APPEND properties " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    if(properties)
      string(APPEND line "set_tests_properties(${test} PROPERTIES${properties})\n")
    endif()
    set(script "${script}${line}" PARENT_SCOPE)
  endfunction()
  set(quoted_emulator "")
  foreach(word IN LISTS EMULATOR)
    string(APPEND quoted_emulator " [==[${word}]==]")
  endforeach()
  set(quoted_properties "")
  foreach(word IN LISTS PROPERTIES)
    string(APPEND quoted_properties " [==[${word}]==]")
  endforeach()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      set(apart_suite FALSE)
      foreach(re IN LISTS apart_res)
        if(suite MATCHES "${re}")
          set(apart_suite TRUE)
        endif()
      endforeach()
      if(NOT apart_suite)
        add_one("${suite}" "${suite}.*" FALSE)
      endif()
    elseif(apart_suite AND line MATCHES "^  ([^ ]+)$")
      add_one("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" TRUE)
    endif()
  endforeach()
  file(WRITE "${OUT}" "${script}")
endif()
include("${OUT}")
