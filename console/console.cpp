// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <conio.h>
#include <io.h>

namespace {

// The console API's own answer. _isatty is true for every character device,
// the NUL device included, so `kolejka < NUL` would wait for a console key.
bool terminal() {
    DWORD mode;
    HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    return in != nullptr && in != INVALID_HANDLE_VALUE && ::GetConsoleMode(in, &mode) != 0;
}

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

int getch() {
    std::fflush(stdout);
    return terminal() ? read_key() : read_byte();
}

} // namespace console

#else

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool terminal() { return ::isatty(0) == 1; }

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
// while no handler below is installed.
struct termios saved, key;
// waiting: a key is awaited, so key mode is wanted (again after a stop).
// keymode: the terminal is in key mode.
volatile std::sig_atomic_t waiting = 0, keymode = 0;

// Async-signal-safe, as is everything the handlers call.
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

// The signals whose default action ends the program, and the two of job
// control. Ending signals are taken over unless the program ignores them;
// the stop and continue signals only while they have their default action.
// clang-format off
constexpr int fixed_ending[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1,
    SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU,   SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGSYS,
#ifdef __linux__ // elsewhere these two may be ignored by default
    SIGIO, SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
// clang-format on

struct sigaction before[NSIG];
bool installed[NSIG];
sigset_t handled; // every signal that may be taken over, blocked while the
                  // mode and the handlers change and during each handler

void put_back(int sig) {
    if (installed[sig]) ::sigaction(sig, &before[sig], nullptr);
    installed[sig] = false;
}

// Restores the terminal, puts back the disposition the program had and
// raises the signal again under it; it arrives when this handler returns.
void on_ending(int sig) {
    const int e = errno;
    leave_keymode();
    put_back(sig);
    ::raise(sig);
    errno = e;
}

// A stop from outside: the terminal goes back while the program is stopped,
// and key mode comes back when it continues. When the stop is discarded (a
// process group that no shell watches), the wait goes on at once.
void on_stop(int sig) {
    const int e = errno;
    leave_keymode();
    struct sigaction dfl = {}, mine;
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, &mine);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::raise(sig);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr); // stops here until continued
    ::sigprocmask(SIG_BLOCK, &one, nullptr);
    ::sigaction(sig, &mine, nullptr);
    enter_keymode();
    errno = e;
}

// Also after a stop this program did not see (SIGSTOP), during which the
// shell may have put its own mode on the terminal.
void on_continue(int) {
    const int e = errno;
    enter_keymode();
    errno = e;
}

void take(int sig, void (*handler)(int), bool only_default) {
    if (::sigaction(sig, nullptr, &before[sig]) != 0) return;
    if (before[sig].sa_handler == SIG_IGN) return; // stays ignored
    if (only_default && before[sig].sa_handler != SIG_DFL) return;
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sa.sa_mask = handled;
    installed[sig] = ::sigaction(sig, &sa, nullptr) == 0;
}

template <class F>
void each_ending(F f) {
    for (int sig : fixed_ending) f(sig);
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
#endif
}

void catch_signals() {
    each_ending([](int sig) { take(sig, on_ending, false); });
    take(SIGTSTP, on_stop, true);
    take(SIGCONT, on_continue, true);
}

void release_signals() {
    each_ending(put_back);
    put_back(SIGTSTP);
    put_back(SIGCONT);
}

// Blocks every signal handled above for the life of the object, so that the
// terminal's mode and the handlers change together.
class blocked {
public:
    blocked() {
        sigemptyset(&handled);
        each_ending([](int sig) { sigaddset(&handled, sig); });
        sigaddset(&handled, SIGTSTP);
        sigaddset(&handled, SIGCONT);
        ::sigprocmask(SIG_BLOCK, &handled, &old);
    }
    ~blocked() { ::sigprocmask(SIG_SETMASK, &old, nullptr); }
    blocked(const blocked&) = delete;
    blocked& operator=(const blocked&) = delete;

private:
    sigset_t old;
};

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
// the rest of a UTF-8
// character when the terminal says its input is UTF-8. Keys typed after it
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

int getch() {
    std::fflush(stdout);
    if (!terminal()) return read_byte();

    {
        blocked b;
        if (::tcgetattr(0, &saved) != 0) return read_byte();
        key = saved;
        // Every key is the key: no line editing, no echo, and no byte turned
        // into a signal (Ctrl-C, Ctrl-Z, Ctrl-\), a literal-next (Ctrl-V) or
        // a flow-control stop (Ctrl-S).
        key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        key.c_iflag &= ~static_cast<tcflag_t>(IXON);
        key.c_cc[VMIN] = 1;
        key.c_cc[VTIME] = 0;
        catch_signals();
        waiting = 1;
        enter_keymode();
        if (!keymode) {
            waiting = 0;
            release_signals();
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

    blocked b;
    waiting = 0;
    leave_keymode();
    release_signals();
    return c;
}

} // namespace console

#endif

namespace console {

void pause() {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
    if (terminal()) getch();
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

} // namespace console
