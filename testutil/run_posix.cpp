// SPDX-License-Identifier: MIT
// The runner on POSIX: fork and exec, standard output and error through
// pipes.
#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mst::test {

std::string native_lines(const std::string& text) { return text; }

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Both ends close-on-exec: the program gets its end as descriptor 0, 1 or
// 2 only, through dup2.
struct pipe_pair {
    int fd[2] = {-1, -1};
    pipe_pair() {
        if (::pipe2(fd, O_CLOEXEC) != 0) fail("pipe");
    }
    ~pipe_pair() {
        close(0);
        close(1);
    }
    void close(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
    pipe_pair(const pipe_pair&) = delete;
    pipe_pair& operator=(const pipe_pair&) = delete;
};

using clock = std::chrono::steady_clock;

// Reads both pipes to their end. When the deadline passes first, kills the
// program and reads on: its pipes end with it.
void drain(int out_fd, int err_fd, pid_t pid, clock::time_point deadline, result& r) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    int open_count = 2;
    char buf[65536];
    while (open_count > 0) {
        int wait_ms = -1;
        if (!r.timed_out) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                r.timed_out = true;
            } else {
                wait_ms = static_cast<int>(left.count());
            }
        }
        int n = ::poll(fds, 2, wait_ms);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("poll");
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                into[i]->append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

} // namespace

result run(const launch& l) {
    std::vector<std::string> words = l.prefix;
    words.insert(words.end(), l.argv.begin(), l.argv.end());
    if (words.empty()) throw std::runtime_error("run: no program");
    std::vector<char*> args;
    args.reserve(words.size() + 1);
    for (auto& w : words) args.push_back(const_cast<char*>(w.c_str()));
    args.push_back(nullptr);

    // Opened here, not in the child, so that a missing file is an error of
    // the test and not a status of the program.
    int in = -1;
    pipe_pair in_pipe, out, err;
    switch (l.in) {
    case stdin_kind::file:
        in = ::open(l.input.empty() ? "/dev/null" : l.input.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) fail("run: cannot open " + l.input);
        break;
    case stdin_kind::pipe:
    case stdin_kind::idle_pipe:
        if (l.input.size() >= 4096) throw std::runtime_error("run: too much input for a pipe");
        if (!l.input.empty() && ::write(in_pipe.fd[1], l.input.data(), l.input.size()) !=
                                    static_cast<ssize_t>(l.input.size()))
            fail("run: write to the pipe");
        if (l.in == stdin_kind::pipe) in_pipe.close(1);
        in = in_pipe.fd[0];
        break;
    case stdin_kind::closed: break;
    }

    const auto deadline = clock::now() + l.limit;
    pid_t pid = ::fork();
    if (pid < 0) {
        if (in >= 0 && in != in_pipe.fd[0]) ::close(in);
        fail("fork");
    }
    if (pid == 0) {
        if (!l.dir.empty() && ::chdir(l.dir.c_str()) != 0) ::_exit(126);
        if (in >= 0) {
            if (::dup2(in, 0) < 0) ::_exit(126);
        } else {
            ::close(0);
        }
        // Standard error first: it may share the pipe of standard output.
        if (::dup2(l.err_to_out ? out.fd[1] : err.fd[1], 2) < 0) ::_exit(126);
        switch (l.output) {
        case sink::pipe:
            if (::dup2(out.fd[1], 1) < 0) ::_exit(126);
            break;
        case sink::full: {
            int full = ::open("/dev/full", O_WRONLY);
            if (full < 0 || ::dup2(full, 1) < 0) ::_exit(126);
            ::close(full);
            break;
        }
        case sink::closed: ::close(1); break;
        case sink::broken: {
            int p[2];
            if (::pipe(p) != 0) ::_exit(126);
            ::close(p[0]);
            if (::dup2(p[1], 1) < 0) ::_exit(126);
            ::close(p[1]);
            // Whatever the test runner does with SIGPIPE, the program gets
            // the default that a shell pipeline gives it.
            ::signal(SIGPIPE, SIG_DFL);
            break;
        }
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    if (in >= 0 && in != in_pipe.fd[0]) ::close(in);
    out.close(1);
    err.close(1);
    result r;
    drain(out.fd[0], err.fd[0], pid, deadline, r);
    int st = 0;
    rusage use{};
    while (::wait4(pid, &st, 0, &use) < 0 && errno == EINTR) {
    }
    r.peak_kib = use.ru_maxrss;
    if (r.timed_out) {
        r.status = -1;
    } else {
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    return r;
}

} // namespace mst::test
