// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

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

// The tree loop: removes nodes until the heap is empty, lowering the key of
// every target still in it that a strictly lighter pair of the removed node
// reaches. With record, each lowering also notes the node that lowered the
// key; the plain run is an instantiation of its own, so it pays nothing for
// that. Flattened: with two instantiations the heap's operations each have
// two callers, and the compiler would otherwise stop inlining them into the
// loop.
template <bool record>
[[gnu::flatten]] inline void loop(const graf& g, CHeapInxDyn& h, const tables& t) {
    while (!h.empty()) {
        const std::int32_t u = h.delroot();
        t.in_tree[u] = 1;
        for (std::int32_t e = g.first(u); e != 0; g.next(e)) {
            const std::int32_t v = g.tab[e];
            const std::int32_t w = g.tab[e + 1];
            if (w < t.keys[v] && t.in_tree[v] == 0) {
                h.mod(v, w);
                if constexpr (record) t.parent[v] = u;
            }
        }
    }
}

// Gives nodes 1..n the start key (then node 1 the key 0), adds them to a
// heap in that order and runs the loop. A negative n is the empty graph:
// the nodes are counted from 1 up to n, never down from it, so no sum or
// difference of n is formed that the least 32-bit count could overflow.
// REQUIRES: g read successfully (every target in 1..n); tables as above.
template <bool record>
inline void grow(const graf& g, std::int32_t start_key, const tables& t) {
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
    if (n >= 1) h.mod(1, 0);
    loop<record>(g, h, t);
}

} // namespace prim
