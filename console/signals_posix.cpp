// SPDX-License-Identifier: MIT
#include "signals_posix.h"

#include <cerrno>
#include <csignal>

namespace {

// What the handlers do for the terminal, set before they are installed.
void (*volatile leave_hook)() = nullptr;
void (*volatile enter_hook)() = nullptr;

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
    leave_hook();
    put_back(sig);
    ::raise(sig);
    errno = e;
}

// A stop from outside: the terminal goes back while the program is stopped,
// and key mode comes back when it continues. When the stop is discarded (a
// process group that no shell watches), the wait goes on at once.
void on_stop(int sig) {
    const int e = errno;
    leave_hook();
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
    enter_hook();
    errno = e;
}

// Also after a stop this program did not see (SIGSTOP), during which the
// shell may have put its own mode on the terminal.
void on_continue(int) {
    const int e = errno;
    enter_hook();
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

} // namespace

namespace console::signals {

void take_over(void (*leave)(), void (*enter)()) {
    leave_hook = leave;
    enter_hook = enter;
    each_ending([](int sig) { take(sig, on_ending, false); });
    take(SIGTSTP, on_stop, true);
    take(SIGCONT, on_continue, true);
}

void release() {
    each_ending(put_back);
    put_back(SIGTSTP);
    put_back(SIGCONT);
}

blocked::blocked() {
    sigemptyset(&handled);
    each_ending([](int sig) { sigaddset(&handled, sig); });
    sigaddset(&handled, SIGTSTP);
    sigaddset(&handled, SIGCONT);
    ::sigprocmask(SIG_BLOCK, &handled, &old);
}

blocked::~blocked() { ::sigprocmask(SIG_SETMASK, &old, nullptr); }

} // namespace console::signals
