// SPDX-License-Identifier: MIT
// gengraph [--repeats] NODES PAIRS SEED [MINW MAXW]
//
// Writes to standard output a graph data file of NODES nodes and PAIRS pairs:
// a connected simple graph (a random spanning path plus distinct random
// edges), every edge listed under both of its ends, weights drawn uniformly
// from MINW..MAXW (default 1..999, below the command-line program's start
// key of 1000 so that its total is the true tree weight). With --repeats the
// edges beyond the path are drawn independently: an edge may come more than
// once (never from a node to itself), so PAIRS may exceed a simple graph's.
// Exit status: 0 written, 1 usage, 2 a request that cannot be met.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphgen.h"

namespace {

bool number(const char* s, std::int64_t& out) {
    if (*s == '\0') return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

int usage() {
    std::fputs("usage: gengraph [--repeats] NODES PAIRS SEED [MINW MAXW]\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool repeats = argc > 1 && std::string(argv[1]) == "--repeats";
    if (repeats) {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 6) return usage();
    std::int64_t nodes = 0, pairs = 0, seed = 0, minw = 1, maxw = 999;
    if (!number(argv[1], nodes) || !number(argv[2], pairs) || !number(argv[3], seed) ||
        (argc == 6 && (!number(argv[4], minw) || !number(argv[5], maxw))))
        return usage();

    std::string why = bench::check(nodes, pairs, minw, maxw, repeats);
    if (!why.empty()) {
        std::fprintf(stderr, "gengraph: %s\n", why.c_str());
        return 2;
    }
    auto g = bench::make_graph(static_cast<std::int32_t>(nodes), pairs,
                               static_cast<std::uint64_t>(seed), static_cast<std::int32_t>(minw),
                               static_cast<std::int32_t>(maxw), repeats);
    std::string out = bench::write_file(bench::make_rows(g));
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("gengraph: standard output");
        return 2;
    }
    return 0;
}
