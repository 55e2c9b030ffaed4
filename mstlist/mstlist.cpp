// SPDX-License-Identifier: MIT
// mstlist: lists the graph in DROZ1.DAT and the total weight of a minimum
// spanning tree grown from its node 1, then pauses.

#include <cstdint>
#include <cstdio>

#include "cli.h"
#include "console.h"
#include "graph.h"
#include "mst/heap.h"
#include "parts.h"

using mst::CHeapInxDyn;

namespace {

constexpr const char* program = "mstlist";
constexpr const char* data_file = "DROZ1.DAT";
// Every node starts here, so a node that no lighter edge reaches joins the
// tree at this weight.
constexpr std::int32_t start_key = 2147483647;
constexpr std::int32_t table_size = 10000;

constexpr const char* help = "\
Usage: mstlist [OPTION]\n\
Read the graph in DROZ1.DAT in the working directory, print every node's\n\
adjacency list and the total weight of a minimum spanning tree grown from\n\
node 1, then wait for one key (only when standard input is a terminal).\n\
\n\
      --help     display this help and exit\n\
      --version  output version information and exit\n\
\n\
Other arguments are ignored.\n\
Exit status: 0 on success; 2 when DROZ1.DAT is refused (one line on standard\n\
error) or the output could not be written.\n";

} // namespace

// Indexed by heap slot (heap_items) or by store node (the others); entry 0 of
// heap_items is unused. The store refuses more than Graph::max_nodes nodes
// and targets outside 0..n-1, so no index reaches past them.
std::int32_t heap_items[table_size];
std::int32_t node_keys[table_size];
std::int32_t node_pos[table_size];
bool in_tree[table_size];

// The tables are static, so zero as the program starts, and the program
// runs the tree once: only the keys of the graph's nodes need setting.
void init_keys(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) node_keys[i] = start_key;
}

int main(int argc, char* argv[]) {
    static_assert(Graph::max_nodes < table_size, "the heap leaves slot 0 unused");
    if (int status = cli::only_options(argc, argv, "mstlist", help); status >= 0) return status;

    Graph g;
    g.load(data_file);
    if (g.error()) return cli::refused(program, data_file, g.error(), "");
    g.print();
    init_keys(g.n);

    CHeapInxDyn heap;
    heap.init(heap_items, node_keys, node_pos);
    heap.clear();
    for (std::int32_t i = 0; i < g.n; ++i) heap.add(i);
    if (g.n >= 1) heap.mod(0, 0);

    while (!heap.empty()) {
        const std::int32_t u = heap.delroot();
        in_tree[u] = true;
        for (std::int32_t c = g.first(u); c != u; g.next(c)) {
            const std::int32_t v = g.tab[c];
            const std::int32_t w = g.tab[c + 1];
            if (w < node_keys[v] && !in_tree[v]) heap.mod(v, w);
        }
    }

    // Nodes that keep the start key sum past the 32-bit range.
    const cli::tally t = cli::add_up(node_keys, g.n, start_key);

    // The 0xB3 is the one letter of Windows-1250 and ISO 8859-2 in the
    // caption; the literal is split so that the hex escape cannot swallow
    // the "ad" after it.
    std::printf("Suma wag sciezek wchodzacych w sk\xb3"
                "ad drzewa wynosi: %lld\n",
                static_cast<long long>(t.total));
    std::fflush(stdout);
    // Checked before the notes and the pause, whose terminal calls would
    // change errno, so that a write error is said first; and again for the
    // prompt and the line's end.
    const bool written = cli::flushed(program);
    // Likely mistakes, in this order: the file's, the start key's, then the
    // graph's parts.
    cli::note_file(program, data_file, g.noticed());
    cli::note_kept(program, t, start_key);
    // Only when a node kept the start key, which a connected graph with
    // heavy weights also gives; node_pos, the heap's, is free by now.
    if (t.kept > 0)
        cli::note_parts(program,
                        cli::parts(node_pos, g.n,
                                   [&](auto join) {
                                       for (std::int32_t u = 0; u < g.n; ++u)
                                           for (std::int32_t c = g.first(u); c != u; g.next(c))
                                               join(u, g.tab[c]);
                                   }),
                        false);
    if (!written) return 2;
    console::pause();
    return cli::flushed(program) ? 0 : 2;
}
