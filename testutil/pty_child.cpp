// SPDX-License-Identifier: MIT
#include "pty_child.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mst::test {

namespace {

// Reads errno when called, so callers that clean up first must save it and put it back.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Follows the shell's convention: exit status 3 gives 3 with sig 0, death by SIGKILL (9) gives 137
// with sig 9. The status must be that of an ended process; reap() waits without WUNTRACED, so it
// passes no stops.
int decode(int st, int& sig) {
    if (WIFEXITED(st)) {
        sig = 0;
        return WEXITSTATUS(st);
    }
    sig = WTERMSIG(st);
    return 128 + sig;
}

} // namespace

namespace {

// The session leader: starts the program in a process group of its own that
// owns the terminal, as a shell with job control starts a foreground job,
// tells the test its pid and every stop, and ends as the program ended. A
// program that leads its session would be in an orphaned process group,
// where a stop signal under the default action is discarded.
[[noreturn]] void lead(char* const* args, int events) {
    // Ignored signals and the signal mask survive exec, so without this reset the program would
    // inherit whatever the test runner had set. The calls for SIGKILL and SIGSTOP fail, which
    // changes nothing.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int s = 1; s < NSIG; ++s) ::sigaction(s, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The program inherits this limit, and the leader may die by the same signal later, so neither
    // leaves a core file.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);

    const pid_t program = ::fork();
    if (program < 0) ::_exit(127);
    // Parent and child both call setpgid, so the group exists whichever of them runs first.
    if (program == 0) {
        ::setpgid(0, 0);
        // Still in the background here: SIGTTOU must not stop the call.
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
        ::tcsetpgrp(0, ::getpid());
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvp(args[0], args);
        ::_exit(127);
    }
    ::setpgid(program, program);
    // A hangup signals the session leader; this one stays to say how the
    // program ended.
    ::signal(SIGHUP, SIG_IGN);
    // The pid has to be the first thing in the pipe: the constructor reads it before
    // wait_stopped() looks for single bytes.
    if (::write(events, &program, sizeof program) != sizeof program) ::_exit(127);
    int st = 0;
    // WUNTRACED makes waitpid return for stops as well as for the end. Each stop sends one "s";
    // being continued sends nothing.
    for (;;) {
        const pid_t r = ::waitpid(program, &st, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ::_exit(127);
        if (!WIFSTOPPED(st)) break;
        if (::write(events, "s", 1) != 1) ::_exit(127);
    }
    // A death by signal is passed on as a signal, so that decode() can tell SIGTERM from a plain
    // exit with 143. SIGHUP was ignored above and must be back at its default before it is raised.
    if (WIFEXITED(st)) ::_exit(WEXITSTATUS(st));
    ::signal(SIGHUP, SIG_DFL);
    ::raise(WTERMSIG(st));
    ::_exit(128 + WTERMSIG(st));
}

} // namespace

// Returns once the program has been forked and its pid is known, perhaps before it has been
// executed. A program that cannot be executed therefore shows up as exit code 127, not as an
// exception.
pty_child::pty_child(const std::vector<std::string>& argv, std::chrono::milliseconds wait_limit,
                     bool utf8)
    : limit(wait_limit) {
    if (argv.empty()) throw std::runtime_error("pty_child: no program");
    // Holds pointers into argv's strings, ended by the null that execvp needs. It is built before
    // the fork, so the child has nothing to allocate.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The session leader waits on `go` until the attributes are set and
    // read, so that before() cannot see anything the program did.
    int go[2], ev[2];
    // Close-on-exec keeps the program from holding the pipes open. After its exec only the leader
    // has the write end of ev, so the test reads end of file there once the leader is gone.
    if (::pipe2(go, O_CLOEXEC) != 0) fail("pipe");
    if (::pipe2(ev, O_CLOEXEC) != 0) {
        int e = errno;
        ::close(go[0]);
        ::close(go[1]);
        errno = e;
        fail("pipe");
    }
    winsize ws{};
    ws.ws_row = 24;
    ws.ws_col = 80;
    child = ::forkpty(&master, nullptr, nullptr, &ws);
    if (child < 0) {
        int e = errno;
        for (int fd : {go[0], go[1], ev[0], ev[1]}) ::close(fd);
        errno = e;
        fail("forkpty");
    }
    if (child == 0) {
        ::close(go[1]);
        ::close(ev[0]);
        char b;
        // End of file ends this wait just as the byte does, which is why abandon() kills the child
        // before it closes go[1].
        while (::read(go[0], &b, 1) < 0 && errno == EINTR) {
        }
        lead(args.data(), ev[1]);
    }
    ::close(go[0]);
    ::close(ev[1]);
    events = ev[0];
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // On failure the program must not run unwatched: kill it before it is
    // released, since no destructor runs for a half-built object.
    auto abandon = [&](const char* what) {
        int e = errno;
        ::kill(child, SIGKILL);
        if (program > 0) ::kill(program, SIGKILL);
        // It is -1 once the program has been released, so the descriptor is not closed twice.
        if (go[1] >= 0) ::close(go[1]);
        int st;
        while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
        }
        ::close(master);
        ::close(events);
        if (slave >= 0) ::close(slave);
        errno = e;
        fail(what);
    };
    const char* name = ::ptsname(master);
    // The test keeps its own descriptor for the terminal, which now(), set(), unread() and
    // wait_reading() use. O_NOCTTY keeps it from becoming the test's controlling terminal.
    slave = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0 || ::tcgetattr(slave, &start) != 0)
        abandon("pty_child: the terminal's attributes");
    if (utf8)
        start.c_iflag |= IUTF8;
    else
        start.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
    // tcsetattr succeeds when any of the changes was made, so start is read back to hold what the
    // terminal really has.
    if (::tcsetattr(slave, TCSANOW, &start) != 0 || ::tcgetattr(slave, &start) != 0)
        abandon("pty_child: the terminal's attributes");
    if (::write(go[1], "g", 1) != 1) abandon("pty_child: release");
    ::close(go[1]);
    go[1] = -1;
    ssize_t n;
    // The pipe still blocks here, so this waits for lead() to write the pid; it is made
    // non-blocking only afterwards, for wait_stopped(). If the leader dies first, the read comes
    // up short.
    while ((n = ::read(events, &program, sizeof program)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof program)) {
        program = -1;
        abandon("pty_child: start");
    }
    ::fcntl(events, F_SETFL, ::fcntl(events, F_GETFL) | O_NONBLOCK);
}

pty_child::~pty_child() {
    // Once the child is reaped its pid may belong to another process, so nothing is killed then.
    // The program is killed by itself, since the leader's death would send it only a hangup, which
    // it may ignore.
    if (child > 0 && !ended) {
        ::kill(program, SIGKILL);
        ::kill(child, SIGKILL);
        int st;
        while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    if (events >= 0) ::close(events);
}

// Waits up to wait_ms for output, then moves all that is ready into text; 0 does not wait. The
// waiting loops call it on each round, so a program that writes a lot does not block on a full
// terminal.
void pty_child::pump(int wait_ms) {
    // After hang_up() a poll of fd -1 only waits.
    pollfd p{master, POLLIN, 0};
    if (wait_ms > 0 && ::poll(&p, 1, wait_ms) < 0 && errno != EINTR) fail("poll");
    if (master < 0) return;
    // A read, unlike poll, first moves what the program wrote through the
    // terminal's buffers, so it finds output written just before the end.
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) {
            text.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return; // EAGAIN: nothing more now; EIO: no writer left
    }
}

// Safe to repeat: after the first success it answers from ended and does not wait for the pid
// again. The last pump picks up output written just before the end.
bool pty_child::reap(bool block) {
    if (ended) return true;
    int st = 0;
    pid_t r;
    while ((r = ::waitpid(child, &st, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r != child) return false;
    ended = true;
    code = decode(st, sig_end);
    pump(0);
    return true;
}

// Searches everything collected so far, so a string that arrived before the call counts at once.
bool pty_child::wait_for(const std::string& want) {
    return wait_until([&](const std::string& t) { return t.find(want) != std::string::npos; });
}

bool pty_child::wait_until(const std::function<bool(const std::string&)>& done) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pump(0);
        if (done(text)) return true;
        // reap() may have added the last output to text, so the condition is tried once more
        // before giving up.
        if (reap(false)) return done(text);
        if (std::chrono::steady_clock::now() >= end) return false;
        pump(10);
    }
}

// Needs echo and line mode both off: a prompt that only hides what is typed does not count. Gives
// false when the program ends or the limit passes.
bool pty_child::wait_keymode() {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (reap(false)) return false;
        if ((now().c_lflag & (ECHO | ICANON)) == 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        pump(10);
    }
}

// The master does not block, so a write may take only part of the bytes or none. The limit covers
// the whole call, and returning means the terminal took the bytes, not that the program read them.
void pty_child::send(const std::string& bytes) {
    std::size_t done = 0;
    auto end = std::chrono::steady_clock::now() + limit;
    while (done < bytes.size()) {
        ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) fail("pty_child: send");
        if (std::chrono::steady_clock::now() >= end)
            throw std::runtime_error("pty_child: the terminal takes no more input");
        pump(0); // the program may be blocked writing to us
        pollfd p{master, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
}

// Linux shows the number of the system call a process is blocked in as the first field of this
// file. The space added to SYS_read keeps a number such as 63 from matching 630.
bool pty_child::wait_reading() {
    const std::string calls = "/proc/" + std::to_string(program) + "/syscall";
    const std::string in_read = std::to_string(SYS_read) + ' ';
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (reap(false)) return false;
        int queued = -1;
        // Input still in the queue means the program has not yet taken all it was sent, so only an
        // empty queue counts.
        if (::ioctl(slave, FIONREAD, &queued) == 0 && queued == 0) {
            std::ifstream f(calls);
            std::string line;
            if (std::getline(f, line) && line.rfind(in_read, 0) == 0) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        pump(10);
    }
}

// Collects the output first, as nothing can be read once the master is closed. The -1 makes a
// second call do nothing and tells pump() not to read.
void pty_child::hang_up() {
    if (master < 0) return;
    pump(0);
    ::close(master);
    master = -1;
}

void pty_child::signal(int sig) {
    if (!ended) ::kill(program, sig);
}

// Takes one stop from the pipe per call: a stop that came before the call is not lost, and two
// stops need two calls.
bool pty_child::wait_stopped() {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        char b;
        ssize_t n;
        while ((n = ::read(events, &b, 1)) < 0 && errno == EINTR) {
        }
        if (n == 1 && b == 's') return true;
        if (n == 0 || reap(false)) return false; // the program has ended
        if (std::chrono::steady_clock::now() >= end) return false;
        pump(10);
    }
}

bool pty_child::running() { return !reap(false); }

// True if the program ended by itself within the limit. Otherwise both processes are killed and
// the blocking reap() sets ended, so the destructor has no process left to deal with.
bool pty_child::wait() {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(program, SIGKILL);
            ::kill(child, SIGKILL);
            reap(true);
            return false;
        }
        pump(10);
    }
    return true;
}

termios pty_child::now() const {
    termios t{};
    if (::tcgetattr(slave, &t) != 0) fail("pty_child: tcgetattr");
    return t;
}

void pty_child::set(const termios& t) {
    if (::tcsetattr(slave, TCSANOW, &t) != 0) fail("pty_child: tcsetattr");
}

// Takes the input the program left behind, out of the terminal's queue. Line mode would hold back
// an unfinished line and block on an empty queue; with VMIN and VTIME at 0 a read returns 0 at
// once when nothing is left. The former attributes are then put back.
std::string pty_child::unread() {
    termios was = now();
    termios raw = was;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(slave, TCSANOW, &raw) != 0) fail("pty_child: tcsetattr");
    std::string left;
    char buf[256];
    for (;;) {
        ssize_t n = ::read(slave, buf, sizeof buf);
        if (n > 0) {
            left.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::tcsetattr(slave, TCSANOW, &was);
    return left;
}

// Compares field by field, because a memcmp of the whole structure would also compare any padding.
bool same(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

// Flags are in octal and control characters in decimal, so c_cc values 3 and 28 at the start give
// "cc=3,28,".
std::string describe(const termios& t) {
    char head[160];
    std::snprintf(head, sizeof head,
                  "iflag=%#o oflag=%#o cflag=%#o lflag=%#o ispeed=%lu ospeed=%lu cc=",
                  static_cast<unsigned>(t.c_iflag), static_cast<unsigned>(t.c_oflag),
                  static_cast<unsigned>(t.c_cflag), static_cast<unsigned>(t.c_lflag),
                  static_cast<unsigned long>(::cfgetispeed(&t)),
                  static_cast<unsigned long>(::cfgetospeed(&t)));
    std::string s = head;
    for (std::size_t i = 0; i < sizeof t.c_cc; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, i ? ",%u" : "%u", static_cast<unsigned>(t.c_cc[i]));
        s += b;
    }
    return s;
}

} // namespace mst::test
