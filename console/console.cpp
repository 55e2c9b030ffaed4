#include "console.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32

#include <conio.h>
#include <io.h>

namespace {

bool terminal() { return _isatty(0) != 0; }

int read_byte() {
    unsigned char c;
    return _read(0, &c, 1) == 1 ? c : -1;
}

} // namespace

namespace console {

int getch() {
    std::cout.flush();
    std::fflush(stdout);
    return terminal() ? _getch() : read_byte();
}

} // namespace console

#else

#include <cerrno>
#include <csignal>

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

// While the terminal is in key mode, a signal that ends the program must
// first put the terminal back as it was found.
struct termios saved;
volatile std::sig_atomic_t keymode = 0;

constexpr int ending[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};
struct sigaction before[sizeof ending / sizeof ending[0]];
bool installed[sizeof ending / sizeof ending[0]];

void leave_keymode() {
    if (keymode) {
        ::tcsetattr(0, TCSANOW, &saved);
        keymode = 0;
    }
}

// Async-signal-safe: restores the terminal, puts back the disposition the
// program had and raises the signal again under it.
void on_signal(int sig) {
    leave_keymode();
    for (std::size_t i = 0; i < sizeof ending / sizeof ending[0]; ++i) {
        if (ending[i] == sig && installed[i]) {
            ::sigaction(sig, &before[i], nullptr);
            installed[i] = false;
        }
    }
    ::raise(sig);
}

void catch_signals() {
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : ending) sigaddset(&sa.sa_mask, sig);
    for (std::size_t i = 0; i < sizeof ending / sizeof ending[0]; ++i) {
        installed[i] = false;
        if (::sigaction(ending[i], nullptr, &before[i]) != 0) continue;
        if (before[i].sa_handler == SIG_IGN) continue; // stays ignored
        installed[i] = ::sigaction(ending[i], &sa, nullptr) == 0;
    }
}

void release_signals() {
    for (std::size_t i = 0; i < sizeof ending / sizeof ending[0]; ++i) {
        if (installed[i]) ::sigaction(ending[i], &before[i], nullptr);
        installed[i] = false;
    }
}

// Blocks the signals handled above for the life of the object, so that the
// terminal's mode and the handlers change together.
class blocked {
public:
    blocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : ending) sigaddset(&set, sig);
        ::sigprocmask(SIG_BLOCK, &set, &old);
    }
    ~blocked() { ::sigprocmask(SIG_SETMASK, &old, nullptr); }
    blocked(const blocked&) = delete;
    blocked& operator=(const blocked&) = delete;

private:
    sigset_t old;
};

} // namespace

namespace console {

int getch() {
    std::cout.flush();
    std::fflush(stdout);
    if (!terminal()) return read_byte();

    struct termios key;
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
        keymode = 1;
        if (::tcsetattr(0, TCSANOW, &key) != 0) {
            leave_keymode();
            release_signals();
            return read_byte();
        }
    }

    int c = read_byte();

    blocked b;
    // One keystroke may send several bytes (an arrow key's escape sequence,
    // a multibyte character); what is left of it must not reach whoever
    // reads the terminal next.
    if (c >= 0) ::tcflush(0, TCIFLUSH);
    leave_keymode();
    release_signals();
    return c;
}

} // namespace console

#endif

namespace console {

void pause() {
    std::cout << "Press any key to continue . . . " << std::flush;
    if (terminal()) getch();
    std::cout << std::endl;
}

} // namespace console
