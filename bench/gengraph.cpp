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
// gengraph --grid [--edge-list] ROWS COLS SEED [MINW MAXW]
//
// Writes a grid of ROWS x COLS nodes instead, each joined to the next in its
// row and in its column: as a graph data file, or with --edge-list as a list
// of edges, a line "U V W" each, the nodes numbered from 0 (node U + 1 of the
// graph data file).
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
    std::fputs("usage: gengraph [--repeats] NODES PAIRS SEED [MINW MAXW]\n"
               "       gengraph --grid [--edge-list] ROWS COLS SEED [MINW MAXW]\n",
               stderr);
    return 1;
}

bool written(const std::string& out) {
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("gengraph: standard output");
        return false;
    }
    return true;
}

// gengraph --grid [--edge-list] ROWS COLS SEED [MINW MAXW], its arguments
// after --grid.
int grid(int argc, char** argv) {
    const bool edge_list = argc > 1 && std::string(argv[1]) == "--edge-list";
    if (edge_list) {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 6) return usage();
    std::int64_t rows = 0, cols = 0, seed = 0, minw = 1, maxw = 999;
    if (!number(argv[1], rows) || !number(argv[2], cols) || !number(argv[3], seed) ||
        (argc == 6 && (!number(argv[4], minw) || !number(argv[5], maxw))))
        return usage();
    if (rows < 1 || cols < 1 || rows * cols > INT32_MAX || minw > maxw || minw < INT32_MIN ||
        maxw > INT32_MAX) {
        std::fputs("gengraph: a grid of 1 to 2147483647 nodes, weights within 32 bits\n", stderr);
        return 2;
    }
    const auto g =
        bench::make_grid(static_cast<std::int32_t>(rows), static_cast<std::int32_t>(cols),
                         static_cast<std::uint64_t>(seed), static_cast<std::int32_t>(minw),
                         static_cast<std::int32_t>(maxw));
    return written(edge_list ? bench::write_edge_list(g) : bench::write_file(bench::make_rows(g)))
               ? 0
               : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--grid") return grid(argc - 1, argv + 1);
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
    return written(bench::write_file(bench::make_rows(g))) ? 0 : 2;
}
