// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the graph stores as a file: graf (mstcli's
// fixed tables), Graph (mstlist's) and pair_table (mstcli --unbounded).
// Whatever a store holds afterwards must be valid(); where a store with
// smaller limits accepts a file a larger one must read the same graph from
// it, and where it refuses one for a reason both share, the larger one must
// refuse it the same way. pair_table is also read with its requests for
// memory failed from each one on: it then refuses for memory and holds
// nothing, or reads what it read before; and it never asks for more memory
// than the bytes of the file can fill.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "graf.h"
#include "graph.h"
#include "message.h"
#include "page_block.h"
#include "pair_table.h"
#include "reader.h"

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

// Node i's list in pair_table, in the order graf's runs.
pairs walk(const pair_table& g, std::int32_t i) {
    pairs out;
    g.each_pair(
        i, [&out](std::int32_t t, std::int32_t w) { out.emplace_back(t, w); }, [](std::int32_t) {});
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

auto notes(const remarks& r) {
    return std::make_tuple(r.trail_line, r.trail_col, r.one_way, r.one_way_line, r.one_way_col);
}

// What page_block's gate saw of the read under way: the requests, the
// largest, and from which one on they fail (0: none).
struct {
    std::size_t asked = 0, largest = 0, fail_from = 0;
} watched;

bool gate(const page_block&, std::size_t bytes) {
    ++watched.asked;
    if (bytes > watched.largest) watched.largest = bytes;
    return watched.fail_from == 0 || watched.asked < watched.fail_from;
}

// pair_table's read of the file, with requests failed from the k-th on (0:
// none). Checks what must hold of any read: n as returned; node ends that
// run from 0 to the pairs read; targets in 1..n; after a refusal, nothing.
std::unique_ptr<pair_table> read_sized(const std::string& path, std::size_t k) {
    watched = {};
    watched.fail_from = k;
    page_block::gate = gate;
    auto g = std::make_unique<pair_table>(path.c_str());
    const std::int32_t n = g->wczytaj_z_pliku();
    page_block::gate = nullptr;
    if (g->error()) {
        check(n == 0 && g->n == 0 && g->pairs() == 0, "pair_table: a refused file left a graph");
        return g;
    }
    check(n == g->n, "pair_table: returned n differs from its field");
    for (std::int32_t i = 1; i <= n; ++i) {
        check(g->end(i) >= g->end(i - 1), "pair_table: node ends run back");
        for (std::int32_t e = g->end(i - 1); e < g->end(i); ++e)
            check(g->tab()[2 * std::size_t(e)] >= 1 && g->tab()[2 * std::size_t(e)] <= n,
                  "pair_table: a target outside 1..n");
    }
    check(g->end(n > 0 ? n : 0) == g->pairs(),
          "pair_table: the last node's end is not the pairs read");
    return g;
}

// What the three stores make of the file: lists, notes or refusals.
std::string stores_read(const std::string& path) {
    std::string out;
    auto add = [&out](const pairs& list) {
        for (const auto& [t, w] : list) out += std::to_string(t) + ' ' + std::to_string(w) + ' ';
        out += '\n';
    };
    auto big = std::make_unique<graf>(path.c_str());
    big->wczytaj_z_pliku();
    if (big->error()) {
        out += message("p", "f", big->error());
    } else {
        for (std::int32_t i = 1; i <= big->n; ++i) add(walk(*big, i));
        const auto [line, col, one_way, one_way_line, one_way_col] = notes(big->noticed());
        out += std::to_string(line) + ':' + std::to_string(col) + ' ' + std::to_string(one_way) +
               ' ' + std::to_string(one_way_line) + ':' + std::to_string(one_way_col);
    }
    Graph small;
    small.load(path.c_str());
    if (small.error()) {
        out += message("p", "f", small.error());
    } else {
        for (std::int32_t i = 0; i < small.n; ++i) add(walk(small, i));
    }
    const auto wide = read_sized(path, 0);
    if (wide->error()) {
        out += message("p", "f", wide->error());
    } else {
        for (std::int32_t i = 1; i <= wide->n; ++i) add(walk(*wide, i));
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

    const std::vector<intreader::path> ways = intreader::paths();
    intreader::force(ways.front());
    const std::string plain = stores_read(path);
    for (const intreader::path way : ways) {
        intreader::force(way);
        check(stores_read(path) == plain, "the reader's paths read the file differently");
    }
    intreader::force(ways[size % ways.size()]);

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

    // pair_table: the same graph wherever graf takes the file. graf's own
    // limits (its node count, the room in its table) may refuse a file that
    // pair_table takes, or refuses further on; any other refusal is graf's,
    // word for word.
    const auto wide = read_sized(path, 0);
    const std::size_t asked = watched.asked;
    // Every pair takes at least 4 bytes of the file and every node's count
    // 2, against 8 and 4 bytes of the tables: a table asks for twice the
    // file at most, by half again for its step, in whole pages from 64 KiB.
    check(watched.largest <= 65536 + 4 * size,
          "pair_table: asked for memory the file did not fill");
    if (big_ok) {
        check(!wide->error() && wide->n == n && wide->pairs() == big->pairs(),
              "pair_table did not read what graf read");
        for (std::int32_t i = 1; i <= n; ++i)
            check(walk(*wide, i) == walk(*big, i), "graf and pair_table read different lists");
        check(notes(wide->noticed()) == notes(big->noticed()),
              "graf and pair_table note differently");
    } else {
        const refusal& r = big->error();
        const auto what = r.want.what;
        if (what != wanted::item::node_count_at_most && what != wanted::item::edge_count_room)
            check(wide->error() && message("p", "f", wide->error()) == message("p", "f", r),
                  "graf and pair_table refuse the same file in different words");
        else if (wide->error())
            check(wide->error().line > r.line ||
                      (wide->error().line == r.line && wide->error().col >= r.col),
                  "pair_table refused before graf's limit");
    }

    // Memory that runs out at each request in turn: refused there (the
    // step's fallback to the need aside, nothing more is asked for), and
    // nothing left of the read.
    for (std::size_t k = 1; k <= asked; ++k) {
        const auto g = read_sized(path, k);
        check(watched.asked == k || watched.asked == k + 1,
              "pair_table asked on after memory ran out");
        check(g->error().kind == refusal::found::memory && g->error().amount >= 1,
              "pair_table did not refuse for the memory it could not have");
    }
    ::close(fd);
    return 0;
}
