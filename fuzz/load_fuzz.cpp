// Feeds arbitrary bytes to both graph stores as a file. Whatever a store
// accepts must be walkable without leaving its table, and where the smaller
// store accepts a file the larger one must read the same graph from it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "graph.h"
#include "grafy_v01.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "load_fuzz: %s\n", what);
        std::abort();
    }
}

using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Node i's list in graf (file numbering), checked as it is walked.
pairs walk(const graf& g, std::int32_t i) {
    pairs out;
    for (std::int32_t e = g.first(i); e != 0; g.next(e)) {
        check(e > g.n && e + 2 < g.top, "graf: record outside the table");
        check(g.tab[e] >= 1 && g.tab[e] <= g.n, "graf: target outside 1..n");
        check(out.size() <= static_cast<std::size_t>(g.top) / 3, "graf: list loops");
        out.emplace_back(g.tab[e], g.tab[e + 1]);
    }
    return out;
}

// Node i's list in Graph, translated to file numbering.
pairs walk(const Graph& g, std::int32_t i) {
    pairs out;
    for (std::int32_t c = g.first(i); c != i; g.next(c)) {
        check(c >= g.n && c + 2 < g.top && g.top <= g.size, "Graph: record outside the table");
        check(g.tab[c] >= 0 && g.tab[c] < g.n, "Graph: target outside 0..n-1");
        check(out.size() <= static_cast<std::size_t>(g.top) / 3, "Graph: list loops");
        out.emplace_back(g.tab[c] + 1, g.tab[c + 1]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = ::memfd_create("graph", 0);
    check(fd >= 0, "memfd_create failed");
    for (std::size_t done = 0; done < size;) {
        ssize_t w = ::write(fd, data + done, size - done);
        check(w > 0, "write failed");
        done += static_cast<std::size_t>(w);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    auto big = std::make_unique<graf>(path.c_str());
    const std::int32_t n = big->wczytaj_z_pliku();
    const bool big_ok = big->error().empty();
    if (big_ok) {
        check(n == big->n, "graf: returned n differs from its field");
        for (std::int32_t i = 1; i <= n; ++i) walk(*big, i);
    } else {
        check(n == 0 && big->top == 1, "graf: a refused file left a graph");
    }

    Graph small;
    small.load(path.c_str());
    if (small.error().empty()) {
        check(big_ok && small.n == n, "Graph accepted what graf refused");
        for (std::int32_t i = 0; i < small.n; ++i)
            check(walk(small, i) == walk(*big, i + 1), "the stores read different lists");
    } else {
        check(!small.tab && !small.owner, "Graph: a refused file left a table");
    }
    ::close(fd);
    return 0;
}
