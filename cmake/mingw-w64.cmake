# SPDX-License-Identifier: MIT
# Cross-builds the Windows programs and tests with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix) and runs them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
# The -posix compilers: std::thread and std::mutex need their thread model.
# C is there for GoogleTest's own CMake files, which enable it.
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: the programs need no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Every Windows program that the build or the tests run goes through Wine,
# in a prefix of its own inside the build tree (see wine.cmake), and through
# wine-run.sh, which starts again a program that Wine failed to start. No
# Mono or Gecko: nothing here needs them, and their installers slow the
# first start.
set(MST_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_COMMAND} -E env
  WINEPREFIX=${MST_WINEPREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml="
  sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
