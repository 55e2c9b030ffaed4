// SPDX-License-Identifier: MIT
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "message.h"
#include "remarks.h"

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

int refused(const char* program, const char* file, const refusal& r, const std::string& hint) {
    std::fprintf(stderr, "%s%s\n", message(program, file, r).c_str(), hint.c_str());
    return 2;
}

tally add_up(const std::int32_t* keys, std::int32_t n, std::int32_t start_key) {
    tally t;
    for (std::int32_t i = 0; i < n; ++i) {
        t.total += keys[i];
        if (keys[i] == start_key) ++t.kept;
    }
    return t;
}

void note_file(const char* program, const char* file, const remarks& seen) {
    if (seen.claimed >= 0 && seen.claimed != seen.arcs)
        std::fprintf(stderr, "%s\n",
                     arc_count_note(program, file, seen.claimed, seen.arcs).c_str());
    if (seen.trail_line > 0 && seen.empty_count)
        std::fprintf(
            stderr, "%s\n",
            empty_count_note(program, file, seen.trail_line, seen.trail_col, seen.count).c_str());
    else if (seen.trail_line > 0)
        std::fprintf(stderr, "%s\n",
                     trailing_note(program, file, seen.trail_line, seen.trail_col).c_str());
    if (seen.one_way == remarks::some)
        std::fprintf(stderr, "%s\n", one_way_uncounted_note(program, file).c_str());
    if (seen.one_way > 0)
        std::fprintf(
            stderr, "%s\n",
            one_way_note(program, file, seen.one_way, seen.one_way_line, seen.one_way_col).c_str());
}

void note_kept(const char* program, const tally& t, std::int32_t start_key, bool hint) {
    if (t.kept > 0)
        std::fprintf(stderr, "%s\n", start_key_note(program, t.kept, start_key, hint).c_str());
}

void note_forest(const char* program, std::int64_t trees) {
    if (trees > 1) std::fprintf(stderr, "%s\n", forest_note(program, trees).c_str());
}

void note_parts(const char* program, std::int64_t parts, bool hint) {
    if (parts > 1) std::fprintf(stderr, "%s\n", not_connected_note(program, parts, hint).c_str());
}

} // namespace cli
