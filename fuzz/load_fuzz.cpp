// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to both graph stores as a file. Whatever a store
// holds afterwards must be valid(); where the smaller store accepts a file
// the larger one must read the same graph from it, and where it refuses one
// for a reason both share, the larger one must refuse it the same way.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "graf.h"
#include "graph.h"
#include "message.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "load_fuzz: %s\n", what);
        std::abort();
    }
}

using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Node i's list in graf (file numbering).
// REQUIRES: g.valid().
pairs walk(const graf& g, std::int32_t i) {
    pairs out;
    for (std::int32_t e = g.first(i); e != 0; g.next(e)) out.emplace_back(g.tab[e], g.tab[e + 1]);
    return out;
}

// Node i's list in Graph, translated to file numbering.
// REQUIRES: g.valid().
pairs walk(const Graph& g, std::int32_t i) {
    pairs out;
    for (std::int32_t c = g.first(i); c != i; g.next(c))
        out.emplace_back(g.tab[c] + 1, g.tab[c + 1]);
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
    const bool big_ok = !big->error();
    check(big->valid(), "graf: the table breaks its layout");
    if (big_ok) {
        check(n == big->n, "graf: returned n differs from its field");
    } else {
        check(n == 0 && big->top == 1, "graf: a refused file left a graph");
    }

    Graph small;
    small.load(path.c_str());
    check(small.valid(), "Graph: the table breaks its layout");
    if (!small.error()) {
        check(big_ok && small.n == n, "Graph accepted what graf refused");
        for (std::int32_t i = 0; i < small.n; ++i)
            check(walk(small, i) == walk(*big, i + 1), "the stores read different lists");
    } else {
        check(!small.tab && !small.owner, "Graph: a refused file left a table");
        // Graph takes less than graf: it may refuse earlier for want of room
        // or for a negative node count; any other refusal is graf's, word
        // for word.
        const auto what = small.error().want.what;
        if (what != wanted::item::edge_count_room && what != wanted::item::node_count_at_least)
            check(!big_ok && message("p", "f", small.error()) == message("p", "f", big->error()),
                  "the stores refuse the same file in different words");
    }
    ::close(fd);
    return 0;
}
