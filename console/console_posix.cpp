// SPDX-License-Identifier: MIT
// The key read on a POSIX terminal: key mode on the terminal for the length
// of one key, restored on every way out (signals_posix.h keeps the ways out
// through a signal).
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console.h"
#include "signals_posix.h"
#include "terminal.h"

namespace {

int read_byte() {
    unsigned char c;
    for (;;) {
        ssize_t r = ::read(0, &c, 1);
        if (r == 1) return c;
        if (r < 0 && errno == EINTR) continue;
        return -1;
    }
}

// The terminal as found and the key mode made from it. Both are written only
// while the signal handlers are not installed.
struct termios saved, key;
// waiting: a key is awaited, so key mode is wanted (again after a stop).
// keymode: the terminal is in key mode.
volatile std::sig_atomic_t waiting = 0, keymode = 0;

// Both async-signal-safe: the signal handlers call them.
void leave_keymode() {
    if (keymode) {
        ::tcsetattr(0, TCSANOW, &saved);
        keymode = 0;
    }
}

// TCSANOW, not TCSAFLUSH: keys typed ahead of the wait are the keys it waits
// for.
void enter_keymode() {
    if (waiting && ::tcsetattr(0, TCSANOW, &key) == 0) keymode = 1;
}

// The next byte of the key being read, if it comes at once: a terminal sends
// all the bytes of one key together. -1 when none comes.
int next_byte() {
    pollfd p = {0, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, 100);
    } while (r < 0 && errno == EINTR);
    return r == 1 && (p.revents & POLLIN) ? read_byte() : -1;
}

// Reads the rest of a UTF-8 character that begins with lead; a byte that
// cannot continue it ends the character (and is lost).
void rest_of_character(int lead) {
    int more = lead >= 0xf0 && lead <= 0xf4   ? 3
               : lead >= 0xe0 && lead <= 0xef ? 2
               : lead >= 0xc2 && lead <= 0xdf ? 1
                                              : 0;
    while (more-- > 0) {
        const int c = next_byte();
        if (c < 0x80 || c > 0xbf) return;
    }
}

// Reads what follows the first byte of one keystroke and nothing after it:
// an escape sequence (CSI "ESC [ ... final", the Linux console's "ESC [ [ x",
// SS3 "ESC O x"), a key pressed with Alt (ESC, then that key's bytes), or
// the rest of a UTF-8 character when the terminal says its input is UTF-8. Keys typed after it
// stay for whoever reads the terminal next.
void rest_of_key(int first, bool utf8, bool alt = true) {
    if (first != 0x1b) {
        if (utf8) rest_of_character(first);
        return;
    }
    const int c = next_byte();
    if (c == '[') {
        int b = next_byte();
        if (b == '[') {
            next_byte();
            return;
        }
        // Parameter and intermediate bytes, then one final byte.
        for (int n = 0; b >= 0x20 && b < 0x40 && n < 32; ++n) b = next_byte();
    } else if (c == 'O') {
        next_byte();
    } else if (c >= 0 && alt) {
        rest_of_key(c, utf8, false); // Alt with a key of several bytes
    }
}

} // namespace

namespace console {

bool terminal() { return ::isatty(0) == 1; }

int getch() {
    std::fflush(stdout);
    if (!terminal()) return read_byte();

    {
        signals::blocked b;
        if (::tcgetattr(0, &saved) != 0) return read_byte();
        key = saved;
        // Every key is the key: no line editing, no echo, and no byte turned
        // into a signal (Ctrl-C, Ctrl-Z, Ctrl-\), a literal-next (Ctrl-V) or
        // a flow-control stop (Ctrl-S).
        key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        key.c_iflag &= ~static_cast<tcflag_t>(IXON);
        key.c_cc[VMIN] = 1;
        key.c_cc[VTIME] = 0;
        signals::take_over(leave_keymode, enter_keymode);
        waiting = 1;
        enter_keymode();
        if (!keymode) {
            waiting = 0;
            signals::release();
            return read_byte();
        }
    }

    const int c = read_byte();
#ifdef IUTF8
    const bool utf8 = (saved.c_iflag & IUTF8) != 0;
#else
    const bool utf8 = true;
#endif
    if (c >= 0) rest_of_key(c, utf8);

    signals::blocked b;
    waiting = 0;
    leave_keymode();
    signals::release();
    return c;
}

} // namespace console
