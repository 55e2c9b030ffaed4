// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

namespace mst::test {

// A program started on a pseudo-terminal of its own, as a user at a terminal
// would start it from a shell with job control: the terminal is its
// controlling terminal and its standard input, output and error, its process
// group is the terminal's foreground group, and a session leader that stays
// in the background waits for it, as the shell does, so that a stop signal
// stops it. Typed bytes reach it through the terminal's line discipline.
// Every wait is bounded by `limit`; when a wait runs out the call answers
// false and the destructor kills the program, so a program that hangs fails
// a test instead of stalling it. The session leader ignores SIGHUP, so that
// it outlives a hangup (hang_up()) to report how the program ended.
class pty_child {
public:
    // Starts argv[0] (searched in PATH when it has no slash) with argv, and
    // a 24x80 window. The terminal says its input is UTF-8 (IUTF8) when utf8
    // is set, as a UTF-8 terminal emulator does. The terminal's attributes
    // are read before the program runs (before()). Signal dispositions and
    // the signal mask are reset to the defaults for the program, and it
    // writes no core file. Throws std::runtime_error when the terminal or the
    // process cannot be made.
    explicit pty_child(const std::vector<std::string>& argv,
                       std::chrono::milliseconds limit = std::chrono::seconds(10),
                       bool utf8 = true);
    ~pty_child();
    pty_child(const pty_child&) = delete;
    pty_child& operator=(const pty_child&) = delete;

    // Reads output until it contains `text`. False when the program ends or
    // the limit passes first.
    bool wait_for(const std::string& text);
    // Reads output until done(everything written so far) holds. False when
    // the program ends or the limit passes first and it still does not.
    bool wait_until(const std::function<bool(const std::string&)>& done);
    // Waits until the terminal has ECHO and ICANON off, i.e. the program is
    // ready for a single key; reads output meanwhile. False when the program
    // ends or the limit passes first.
    bool wait_keymode();
    // Types `bytes` on the terminal.
    void send(const std::string& bytes);
    // Waits until the program has read everything typed and sleeps in a
    // read(2), waiting for more (Linux: /proc/PID/syscall). False when the
    // program ends or the limit passes first.
    bool wait_reading();
    // Closes the terminal's master side, as a terminal window closing does:
    // the terminal is hung up, and a read the program is blocked in fails
    // with EIO. Nothing typed or written can pass after it; out() keeps what
    // was read before.
    void hang_up();
    // Sends sig to the program (not to the session leader waiting for it).
    void signal(int sig);
    // Waits until the program has stopped (SIGTSTP, SIGSTOP, ...) since the
    // last call; reads output meanwhile. False when the program ends or the
    // limit passes first.
    bool wait_stopped();
    // True until the program has ended (reaps it when it has).
    bool running();
    // Waits for the program to end and reads everything it wrote. False when
    // the limit passes first; the program is then killed.
    bool wait();

    // Everything the program wrote so far, as the terminal delivered it (with
    // OPOST and ONLCR on, "\n" arrives as "\r\n").
    const std::string& out() const { return text; }
    // Exit status, or 128 + the signal that ended it; -1 while it runs.
    int status() const { return code; }
    // The signal that ended the program, 0 if it exited.
    int killed_by() const { return sig_end; }
    // The terminal's attributes before the program started, and now.
    const termios& before() const { return start; }
    termios now() const;
    // Sets the terminal's attributes, as a shell does for itself while the
    // program is stopped.
    void set(const termios& t);
    // After the end: reads and returns what was typed but never read by the
    // program (the attributes are put back as they were).
    std::string unread();

private:
    void pump(int wait_ms);
    bool reap(bool block);

    std::chrono::milliseconds limit;
    int master = -1;
    int slave = -1;     // kept open so attributes and input stay readable after the end
    pid_t child = -1;   // the session leader
    pid_t program = -1; // its child, the program
    int events = -1;    // from the session leader: one 's' per stop of the program
    bool ended = false;
    int code = -1;
    int sig_end = 0;
    std::string text;
    termios start{};
};

// Whether two sets of terminal attributes are equal in every field the
// terminal keeps (flags, control characters, speeds).
bool same(const termios& a, const termios& b);
// The attributes in a line, for failure messages.
std::string describe(const termios& t);

} // namespace mst::test
