#pragma once

// The two console waits the programs need, without a command processor.
namespace console {

// Waits for one keystroke and returns its byte, or -1 when no key can come.
// Standard output is flushed first. On a terminal the key is read without
// echo, without waiting for Enter, and with signal and flow-control keys
// (Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S) taken as ordinary keys; the terminal's
// settings are restored before returning, and also when a signal ends the
// program during the wait. When standard input is not a terminal, one byte
// is read if there is one; end of input or an error returns at once.
int getch();

// Writes "Press any key to continue . . . " to standard output, waits for
// one key when standard input is a terminal (and not at all otherwise), then
// ends the line.
void pause();

} // namespace console
