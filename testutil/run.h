// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace mst::test {

// Runs a built program to its end and keeps everything it said. One
// interface on both platforms: fork and exec on POSIX (run_posix.cpp),
// CreateProcess on Windows (run_windows.cpp).

struct result {
    // Standard output and error. On Windows a program's text mode writes
    // CR LF for every line feed: each CR LF is mapped back to LF unless the
    // launch asked for the raw bytes, so that one expectation serves both
    // platforms. A lone CR or LF stays as it was.
    std::string out;
    std::string err;
    // Exit status; on POSIX 128 + the signal when a signal ended the
    // program; -1 when the time limit ended it.
    int status = -1;
    bool timed_out = false; // the limit passed and the program was killed
    // The program's peak resident size in KiB, as the system counted it
    // (POSIX: getrusage's ru_maxrss of the child, through wait4); -1 where
    // it is not known.
    long peak_kib = -1;
};

// What the program finds on its standard input.
enum class stdin_kind {
    file,      // the file named by launch::input; with none, the null
               // device (/dev/null, NUL): at its end at once
    pipe,      // a pipe holding launch::input's bytes, then at its end
    idle_pipe, // a pipe holding launch::input's bytes, if any, that stays
               // open while the program runs: no end of input ever comes
    closed,    // no standard input at all
};

// Where a program's standard output goes.
enum class sink {
    pipe,   // read to its end: result::out
    full,   // /dev/full: every write fails with ENOSPC (POSIX only)
    closed, // no standard output at all: writes fail with EBADF
    broken, // a pipe whose reading end is already closed; on POSIX the
            // program gets SIGPIPE's default, as in a shell pipeline
};

struct launch {
    std::vector<std::string> argv; // argv[0] is the program's path
    std::string dir;               // working directory; empty: this one
    stdin_kind in = stdin_kind::file;
    // The file's path (stdin_kind::file) or the pipe's bytes
    // (stdin_kind::pipe and idle_pipe: fewer than 4096, so they fit the pipe
    // at once).
    std::string input;
    sink output = sink::pipe;
    std::vector<std::string> prefix; // run through this, e.g. {"setpriv", ...}
    bool raw = false;                // keep CR LF in out and err (see result)
    // Standard error to the same pipe or file as standard output, so that
    // out holds both in the order they reached it, and err nothing.
    bool err_to_out = false;
    // A program still running after this long is killed.
    std::chrono::milliseconds limit = std::chrono::seconds(60);
};

// Throws std::runtime_error when the program cannot be started (on POSIX a
// failed exec shows as status 127 instead).
result run(const launch& l);

// argv (the program's path first) run as a default launch runs it, in the
// folder dir (empty: this one).
result run_args(std::vector<std::string> argv, const std::string& dir = "");

// The lines as a program's text mode writes them here: with CR LF on
// Windows, unchanged elsewhere. For comparing raw output.
std::string native_lines(const std::string& text);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class tempdir {
public:
    tempdir();
    ~tempdir();
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;

    const std::string& path() const { return dir; }
    // Writes a file below the directory and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string dir;
};

std::string slurp(const std::string& path);

} // namespace mst::test
