# SPDX-License-Identifier: MIT
# The plain run's loop calls nothing of a visitor: in an optimized build,
# the functions of mstcli instantiated for prim::plain (the unbounded
# store's run and run_forest) call no member of prim::plain, no trace
# writer (trace_line, keep_line, heap_line) and nothing of --dot=steps'
# record. What it guards: prim::loop's and prim::grow's [[gnu::flatten]],
# with the trace writers [[gnu::noinline]], so that the no-op visitor
# inlines away and the plain loop stays one function.
#
# REQUIRES: OBJDUMP (GNU objdump), PROGRAM (mstcli, optimized).

execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn -C ${PROGRAM}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${PROGRAM}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(inside "")
set(found 0)
set(bad "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(name "${CMAKE_MATCH_1}")
    set(inside "")
    if(name MATCHES "[<, ]prim::plain[>,]")
      set(inside "${name}")
      math(EXPR found "${found} + 1")
    endif()
  elseif(inside AND line MATCHES "(call|jmp).*<.*(prim::plain::|trace_line|keep_line|heap_line|steps::).*>")
    string(APPEND bad "  ${inside}:${line}\n")
  endif()
endforeach()

if(found EQUAL 0)
  message(FATAL_ERROR "no function of ${PROGRAM} is instantiated for prim::plain")
endif()
if(bad)
  message(FATAL_ERROR "the plain loop calls a visitor's code:\n${bad}")
endif()
message(STATUS "${found} functions for prim::plain, none calls a visitor's code")
