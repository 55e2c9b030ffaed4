#pragma once

#include <string>
#include <vector>

// Runs a built program to its end and keeps everything it said.
struct result {
    std::string out;   // standard output, byte for byte
    std::string err;   // standard error
    int status = -1;   // exit status, or 128 + signal when a signal ended it
};

// Where a program's standard output goes.
enum class sink {
    pipe,   // a pipe read to its end: result::out
    full,   // /dev/full: every write fails with ENOSPC
    closed, // no standard output at all: writes fail with EBADF
    broken, // a pipe whose reading end is already closed (SIGPIPE as default)
};

struct launch {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string dir;                // working directory; empty: this one
    std::string input;              // standard input's path; empty: /dev/null
    bool closed_input = false;      // start with standard input closed
    sink output = sink::pipe;
    std::vector<std::string> prefix; // run through this, e.g. {"setpriv", ...}
};

result run(const launch& l);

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

// Makes l run its program as an unprivileged user when the tests run as root,
// since root ignores permission bits. The program is copied into dir, and dir
// opened to every user, so that user can reach both wherever the build sits.
// REQUIRES: l.argv[0] names the program by path.
void unprivileged(launch& l, const tempdir& dir);

std::string slurp(const std::string& path);
