// SPDX-License-Identifier: MIT
// The key read on Windows, through the console API.
#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <conio.h>
#include <io.h>

#include "console.h"
#include "terminal.h"

namespace {

int read_byte() {
    unsigned char c;
    return ::_read(0, &c, 1) == 1 ? c : -1;
}

// _getch reads the console itself, without echo or Enter, and takes Ctrl-C
// as a key. An arrow or function key comes as two codes, 0 or 0xE0 and then
// its own; the second is taken too, so that one keystroke is one call.
int read_key() {
    int c = ::_getch();
    if (c == 0 || c == 0xE0) ::_getch();
    return c;
}

} // namespace

namespace console {

// The console API's own answer. _isatty is true for every character device,
// the NUL device included, so `kolejka < NUL` would wait for a console key.
bool terminal() {
    DWORD mode;
    HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    return in != nullptr && in != INVALID_HANDLE_VALUE && ::GetConsoleMode(in, &mode) != 0;
}

int getch() {
    std::fflush(stdout);
    return terminal() ? read_key() : read_byte();
}

} // namespace console
