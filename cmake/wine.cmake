# SPDX-License-Identifier: MIT
# Readies Wine before CTest lists or runs a Windows test; CTest includes this
# (TEST_INCLUDE_FILES) before any test's listing.
#
# A Wine program that finds no server starts one, which inherits its standard
# streams: a server holding CTest's output pipe stalls every test until it
# quits. So the server is started here, persistent and with every stream
# detached, and the first program start, which creates the prefix and is
# slow, happens here too rather than within a test's listing timeout.
#
# REQUIRES: MST_WINEPREFIX names the prefix that the emulator command uses.

set(ENV{WINEPREFIX} "${MST_WINEPREFIX}")
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

# Stays 60 s after its last program ends. When a server already runs for
# the prefix (.ci/run starts one) this one exits at once. It needs the
# prefix's folder, which the first program then fills.
file(MAKE_DIRECTORY "${MST_WINEPREFIX}")
execute_process(COMMAND wineserver -p60
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND wine cmd /c exit
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
  TIMEOUT 600 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(WARNING "Wine did not start in ${MST_WINEPREFIX}: ${status}")
endif()
