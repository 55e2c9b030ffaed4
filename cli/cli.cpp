#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#ifndef MST_VERSION
#error "MST_VERSION must give the project's version"
#endif

namespace cli {

int help(const char* program, const char* text) {
    std::cout << text;
    return flushed(program) ? 0 : 2;
}

int version(const char* program) {
    std::cout << program << " (mst) " << MST_VERSION << '\n';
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

bool flushed(const char* program) {
    // A stream that failed earlier stays failed and writes nothing more, so
    // errno as it stands holds the reason.
    std::cout.flush();
    int reason = errno;
    if (std::fflush(stdout) != 0) reason = errno;
    if (std::cout.good() && !std::ferror(stdout)) return true;
    if (reason == 0) reason = EIO;
    std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason));
    return false;
}

} // namespace cli
