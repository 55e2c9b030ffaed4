# SPDX-License-Identifier: MIT
# For the test scripts (cmake -P): run(COMMAND...) runs a command and fails
# the script, with what it said, unless it succeeds; its standard output
# and error are then in `out` and `err`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
