// SPDX-License-Identifier: MIT
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "message.h"

#ifndef MST_VERSION
#error "MST_VERSION must give the project's version"
#endif

namespace cli {

int help(const char* program, const char* text) {
    std::fputs(text, stdout);
    return flushed(program) ? 0 : 2;
}

int version(const char* program) {
    std::printf("%s (mst) %s\n", program, MST_VERSION);
    return flushed(program) ? 0 : 2;
}

int only_options(int argc, char** argv, const char* program, const char* text) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "--help") return help(program, text);
        if (a == "--version") return version(program);
    }
    return -1;
}

// C's stream alone is checked: std::cout, synchronised with it, keeps no
// buffer of its own and writes through it, so a failed write of either kind
// leaves the error flag on stdout. (This file stays clear of <iostream>, so
// kolejka, which writes only through C's stream, starts without setting up
// the C++ ones.)
bool flushed(const char* program) {
    // A stream that failed earlier keeps its error flag, and errno as it
    // stands holds the reason.
    int reason = errno;
    if (std::fflush(stdout) != 0) reason = errno;
    if (!std::ferror(stdout)) return true;
    if (reason == 0) reason = EIO;
    std::fprintf(stderr, "%s\n", write_error(program, reason).c_str());
    return false;
}

} // namespace cli
