// SPDX-License-Identifier: MIT
#pragma once

// What each platform's file (console_posix.cpp, console_windows.cpp) gives
// the part both share (pause.cpp).
namespace console {

// True when standard input is a terminal a key can come from.
bool terminal();

} // namespace console
