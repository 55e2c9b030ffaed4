// SPDX-License-Identifier: MIT
#pragma once

// The two console waits the programs need, without a command processor.
// Both write and flush C's standard output, which the C++ streams write
// through while they are synchronised with it (as they are unless a program
// turns that off), so output of either kind comes out in order.
namespace console {

// Waits for one keystroke and returns its byte, or -1 when no key can come.
// Standard output is flushed first. On a terminal the key is read without
// echo, without waiting for Enter, and with signal and flow-control keys
// (Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S) taken as ordinary keys. The rest of the
// key's bytes (an escape sequence, a UTF-8 character) is read too, and
// nothing after them: keys typed ahead stay in the terminal. The terminal's
// settings are restored before returning, when a signal that can be caught
// ends the program during the wait, and while a stop signal from outside
// keeps it stopped; on continuing, the wait takes key mode again. When
// standard input is not a terminal, one byte is read if there is one; end
// of input or an error returns at once.
int getch();

// Writes "Press any key to continue . . . " to standard output, waits for
// one key when standard input is a terminal (and not at all otherwise), then
// ends the line.
void pause();

} // namespace console
