// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the readers of the formats of edges as a file,
// the first byte choosing the format (the rows of input_formats() that have
// a reader, in their order: edges, dimacs, mtx), the rest the
// file. A file that is read must leave the store in its layout (ends that
// rise to the pairs, every target a node, ids that rise) and grow a forest
// whose trees are the nodes without a parent; a refused one must say where
// in one line, and leave an empty graph. Every path of the reader
// (intreader::paths()) must read the file the same; the checks run on the
// path that the input's length picks.
//
// A DIMACS or Matrix Market file's node count is the graph's, listed or
// not: read as a run that names nodes reads it, a count past the memory
// budget is refused where it stands, and the target sets a budget of a few
// MiB so that counts up to 2^31 - 1 are read and that check is fuzzed. The
// same file read as a run that does not name nodes keeps only the nodes
// its edges name: the same forest's weight, its other nodes each a tree.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "edge_read.h"
#include "memory.h"
#include "message.h"
#include "node_table.h"
#include "pair_table.h"
#include "prim.h"
#include "reader.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "formats_fuzz: %s\n", what);
        std::abort();
    }
}

// As a run with --edges reads: every node kept, the claim checked.
const node_claims every_node = {true, pair_table::node_bytes + node_table::node_bytes(true, true)};
// As a plain run reads.
const node_claims named_nodes = {false, 0};

// The graph read from the file in format f, or its refusal.
std::string edges_read(const std::string& path, const input_format& f) {
    pair_table g(path.c_str());
    const std::int32_t n = g.read_edges(f.read, every_node);
    if (g.error()) return message("p", "f", g.error());
    std::string out = std::to_string(n) + '\n';
    for (std::int32_t i = 1; i <= n; ++i) {
        out += std::to_string(g.end(i)) + ':';
        if (g.ids()) out += std::to_string(g.ids()[i]) + ':';
    }
    for (std::int32_t k = 0; k < 2 * g.pairs(); ++k)
        out += ' ' + std::to_string(g.tab()[static_cast<std::size_t>(k)]);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    memory::set_budget_for_tests(std::uint64_t{16} << 20);
    static const std::vector<const input_format*> formats = [] {
        std::vector<const input_format*> with_reader;
        for (const input_format& f : input_formats())
            if (f.read != nullptr) with_reader.push_back(&f);
        return with_reader;
    }();
    const input_format& f = *formats[data[0] % formats.size()];
    // Its ids are the file's own, not the numbers 1..N of a size line.
    const bool own_ids = f.name == "edges";
    int fd = ::memfd_create("graph", 0);
    check(fd >= 0, "memfd_create failed");
    for (std::size_t done = 1; done < size;) {
        ssize_t w = ::write(fd, data + done, size - done);
        check(w > 0, "write failed");
        done += static_cast<std::size_t>(w);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    const std::vector<intreader::path> ways = intreader::paths();
    intreader::force(ways.front());
    const std::string plain = edges_read(path, f);
    for (const intreader::path way : ways) {
        intreader::force(way);
        check(edges_read(path, f) == plain, "the reader's paths read the file differently");
    }
    intreader::force(ways[size % ways.size()]);

    pair_table g(path.c_str());
    const std::int32_t n = g.read_edges(f.read, every_node);
    if (g.error()) {
        check(n == 0 && g.n == 0 && g.pairs() == 0, "a refused file left a graph");
        const std::string line = message("mstcli", "f", g.error());
        check(line.find('\n') == std::string::npos, "a refusal of more than one line");
        check(g.error().kind == refusal::found::memory || g.error().line >= 1,
              "a refusal without a place");
        ::close(fd);
        return 0;
    }
    check(n == g.n && n >= 0, "n as returned is not the store's");
    for (std::int32_t i = 1; i <= n; ++i) {
        check(g.end(i - 1) <= g.end(i), "ends that fall");
        for (std::int32_t k = g.end(i - 1); k < g.end(i); ++k) {
            const std::int32_t t = g.tab()[2 * static_cast<std::size_t>(k)];
            check(t >= 1 && t <= n, "a target that is no node");
        }
        if (g.ids())
            check(g.ids()[i] >= 0 && (i == 1 || g.ids()[i - 1] < g.ids()[i]),
                  "ids that do not rise");
    }
    check(g.end(n) == g.pairs(), "the last end is not the pairs");
    check(own_ids || g.ids() == nullptr, "ids where the numbers are the ids");

    check(g.unlisted() == 0, "nodes left out of a run that names them");

    node_table w;
    if (w.init(g, true, true)) {
        prim::parents vis(w.parents_table(), g.n);
        const std::int32_t trees = w.run_forest(vis);
        std::int32_t roots = 0;
        std::int64_t total = 0;
        for (std::int32_t v = 1; v <= n; ++v) {
            roots += w.parents()[v] == 0 ? 1 : 0;
            total += w.keys()[v];
        }
        check(trees == roots, "trees that are not the nodes without a parent");

        // Read again as a plain run reads: the nodes no edge names only
        // counted, the same forest otherwise.
        pair_table named(path.c_str());
        const std::int32_t kept = named.read_edges(f.read, named_nodes);
        node_table u;
        if (!named.error() && u.init(named, false, true)) {
            check(kept + named.unlisted() == n, "nodes lost or made up");
            check(own_ids ? named.unlisted() == 0 : named.unlisted() <= n,
                  "an edge list's nodes left out");
            prim::plain none;
            const std::int32_t parts = u.run_forest(none) + named.unlisted();
            std::int64_t sum = 0;
            for (std::int32_t v = 1; v <= kept; ++v) sum += u.keys()[v];
            check(parts == trees, "another count of trees when nodes are left out");
            check(sum == total, "another weight when nodes are left out");
        }
    }
    ::close(fd);
    return 0;
}
