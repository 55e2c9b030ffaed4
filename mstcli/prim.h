// SPDX-License-Identifier: MIT
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "graf.h"
#include "mst/heap.h"

// Prim's algorithm over a graf, grown from node 1, in tables the caller owns
// (mstcli's are its globals TEMP, VAR, PS, MOD and PARENT). Nothing
// allocates; the tables keep the run's result for the tree writers (tree_out.h).
//
// Defined here, not in a source file of its own: instantiated where it is
// called, over tables and a store whose addresses the compiler sees, the
// loop and the heap's operations inlined into it take about 3% fewer
// instructions on mstcli's largest input (callgrind) than the same code
// compiled on its own and called with pointers.
namespace prim {

using mst::CHeapInxDyn;

// Each table is indexed by node number, items by heap slot; entry 0 is
// unused. Each must hold g.n + 1 entries (none is touched when g.n <= 0).
struct tables {
    std::int32_t* items;   // heap slots; after the run, the nodes in the reverse
                           // of the order they left the heap (items[n] is node 1)
    std::int32_t* keys;    // after the run, the key with which each node left
    std::int32_t* pos;     // each node's heap slot
    std::int32_t* in_tree; // 1 once the node has left the heap
    std::int32_t* parent;  // with record only: after the run, the node whose
                           // pair last lowered each key, 0 for none
};

// One line of the trace: "lower NODE OLD NEW FROM" (with_old) or "take NODE
// KEY FROM", tab-separated; FROM 0 is written "-". Out of line: only the
// traced run calls it, and the plain loop keeps no code of it.
[[gnu::noinline]] inline void trace_line(std::FILE* out, const char* what, std::int32_t v,
                                         std::int32_t old_key, std::int32_t key, std::int32_t from,
                                         bool with_old) {
    char by[12] = "-";
    if (from != 0) std::snprintf(by, sizeof by, "%" PRId32, from);
    if (with_old)
        std::fprintf(out, "%s\t%" PRId32 "\t%" PRId32 "\t%" PRId32 "\t%s\n", what, v, old_key, key,
                     by);
    else
        std::fprintf(out, "%s\t%" PRId32 "\t%" PRId32 "\t%s\n", what, v, key, by);
}

// The tree loop: removes nodes until the heap is empty, lowering the key of
// every target still in it that a strictly lighter pair of the removed node
// reaches. With record, each lowering also notes the node that lowered the
// key; with trace as well, every removal ("take") and lowering ("lower") is
// written to `trace` as it happens. The plain run is an instantiation of its
// own, so it pays nothing for either. Flattened: with several instantiations
// the heap's operations each have several callers, and the compiler would
// otherwise stop inlining them into the loop.
// REQUIRES: trace implies record, and then `out` is a stream to write to.
template <bool record, bool trace = false>
[[gnu::flatten]] inline void loop(const graf& g, CHeapInxDyn& h, const tables& t,
                                  std::FILE* out = nullptr) {
    static_assert(record || !trace, "the trace names the node that set each key");
    while (!h.empty()) {
        const std::int32_t u = h.delroot();
        t.in_tree[u] = 1;
        if constexpr (trace) trace_line(out, "take", u, 0, t.keys[u], t.parent[u], false);
        for (std::int32_t e = g.first(u); e != 0; g.next(e)) {
            const std::int32_t v = g.tab[e];
            const std::int32_t w = g.tab[e + 1];
            if (w < t.keys[v] && t.in_tree[v] == 0) {
                if constexpr (trace) trace_line(out, "lower", v, t.keys[v], w, u, true);
                h.mod(v, w);
                if constexpr (record) t.parent[v] = u;
            }
        }
    }
}

// Gives nodes 1..n the start key (then node 1 the key 0), adds them to a
// heap in that order and runs the loop; with trace, node 1's lowering to 0
// is the trace's first line, its FROM "-". A negative n is the empty graph:
// the nodes are counted from 1 up to n, never down from it, so no sum or
// difference of n is formed that the least 32-bit count could overflow.
// REQUIRES: g read successfully (every target in 1..n); tables as above;
// out as for loop().
template <bool record, bool trace = false>
inline void grow(const graf& g, std::int32_t start_key, const tables& t, std::FILE* out = nullptr) {
    const std::int32_t n = g.n;
    for (std::int32_t i = 1; i <= n; ++i) {
        t.keys[i] = start_key;
        t.in_tree[i] = 0;
        if constexpr (record) t.parent[i] = 0;
    }
    CHeapInxDyn h;
    h.init(t.items, t.keys, t.pos);
    h.clear();
    for (std::int32_t i = 1; i <= n; ++i) h.add(i);
    if (n >= 1) {
        if constexpr (trace) trace_line(out, "lower", 1, start_key, 0, 0, true);
        h.mod(1, 0);
    }
    loop<record, trace>(g, h, t, out);
}

} // namespace prim
