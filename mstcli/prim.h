// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>

#include "mst/heap.h"
#include "trace.h"

// Prim's algorithm, grown from node 1, written once for mstcli's two stores
// and their heaps. Nothing allocates; the tables keep the run's result for
// the tree writers (tree_out.h).
//
// A store gives g.n and g.each_pair(u, visit, ahead) (graf.h, pair_table.h);
// a heap view h gives
//   h.start(n, k)    nodes 1..n in the heap, each at key k, added in the
//                    order 1..n;
//   h.empty()        no node left in the heap;
//   h.take()         removes and returns the least node;
//   h.key(v)         v's key;
//   h.waiting(v)     v has not left the heap yet;
//   h.lower(v, w)    sets v's key to w, lower than it was, and lets it rise;
//   h.ahead(v)       a hint that v's key will be read soon;
//   h.ahead_take(g)  a hint, just after a removal, that the node now
//                    least will most likely be removed next, and its pairs
//                    in g read;
//   h.ahead_lowered(g, v)  the same just after v was lowered, where that
//                    made it the least;
// and, for the trace's heap lines only (so a view that is never traced
// need not compile them),
//   h.size()         the nodes in the heap;
//   h.slot(s)        the node at heap slot s, 1 <= s <= size().
// Defined in headers and instantiated where they are called, over tables
// whose addresses the compiler sees, so that the loop and the heap's
// operations are inlined into one function.
namespace prim {

// The tree loop: removes nodes until the heap is empty, lowering the key of
// every node still in it that a strictly lighter pair of the removed node
// reaches. With record, each lowering also notes the node that lowered the
// key in parent; with trace as well, every removal ("take") and lowering
// ("lower") is written to `out` as it happens, and, as words asks, the heap
// after each of them and a "keep" line for each pair that lowers nothing.
// The plain run is an
// instantiation of its own, so it pays nothing for either. Flattened: with
// several instantiations the heap's operations each have several callers,
// and the compiler would otherwise stop inlining them into the loop.
// REQUIRES: trace implies record, and then `out` is a stream to write to
// and ids null or the ids of nodes 1..g.n (trace.h); parent (with record)
// holds g.n + 1 entries.
template <bool record, bool trace, class G, class H>
[[gnu::flatten]] inline void loop(const G& g, H& h, std::int32_t* parent, std::FILE* out,
                                  const std::int32_t* ids, trace_words words) {
    static_assert(record || !trace, "the trace names the node that set each key");
    while (!h.empty()) {
        const std::int32_t u = h.take();
        h.ahead_take(g);
        if constexpr (trace) {
            trace_line(out, "take", u, 0, h.key(u), parent[u], false, ids);
            if (words.heap) heap_line(out, h, ids);
        }
        g.each_pair(
            u,
            [&](std::int32_t v, std::int32_t w) {
                if (w < h.key(v) && h.waiting(v)) {
                    if constexpr (trace) trace_line(out, "lower", v, h.key(v), w, u, true, ids);
                    h.lower(v, w);
                    h.ahead_lowered(g, v);
                    if constexpr (record) parent[v] = u;
                    if constexpr (trace)
                        if (words.heap) heap_line(out, h, ids);
                } else if constexpr (trace) {
                    if (words.pairs) keep_line(out, v, h.key(v), h.waiting(v), w, u, ids);
                }
            },
            [&](std::int32_t v) { h.ahead(v); });
    }
}

// Gives nodes 1..n the start key (then node 1 the key 0), in the heap in
// that order, and runs the loop; with trace, node 1's lowering to 0 is the
// trace's first line, its FROM "-". A negative n is the empty graph: the
// nodes are counted from 1 up to n, never down from it, so no sum or
// difference of n is formed that the least 32-bit count could overflow.
// The start key is a 32-bit one, or `unset` (trace.h) for a heap of 64-bit
// keys: then every pair lowers a key that no pair set, and a node that
// leaves with its key unset begins another tree of a spanning forest.
// REQUIRES: g read successfully (every target in 1..n); h's tables and
// parent hold g.n + 1 entries; out and ids as for loop().
template <bool record, bool trace = false, class G, class H, class K>
[[gnu::flatten]] inline void grow(const G& g, H& h, K start_key, std::int32_t* parent,
                                  std::FILE* out = nullptr, const std::int32_t* ids = nullptr,
                                  trace_words words = {}) {
    const std::int32_t n = g.n;
    if constexpr (record)
        for (std::int32_t i = 1; i <= n; ++i) parent[i] = 0;
    h.start(n, start_key);
    if (n >= 1) {
        if constexpr (trace) trace_line(out, "lower", 1, start_key, 0, 0, true, ids);
        h.lower(1, 0);
        if constexpr (trace)
            if (words.heap) heap_line(out, h, ids);
    }
    loop<record, trace>(g, h, parent, out, ids, words);
}

// After a run from `unset`: the 32-bit key with which each node of 1..n
// joined, key(i) for node i, into out[1..n], 0 for a node that left with
// its key unset, the first of a tree. Returns the trees: node 1's and one
// for each of those.
template <class Key>
std::int32_t settle(Key key, std::int32_t* out, std::int32_t n) {
    std::int32_t trees = n >= 1 ? 1 : 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int64_t k = key(i);
        trees += k == unset ? 1 : 0;
        out[i] = k == unset ? 0 : static_cast<std::int32_t>(k);
    }
    return trees;
}

// The fixed tables' heap: CHeapInxDyn over static tables of the caller's,
// the heap's items, keys and positions, and the in-tree flags beside them
// (mstcli's TEMP, VAR, PS and MOD). Their addresses are template arguments,
// so that the loop reads the tables at addresses the compiler knows.
//   items    heap slots; after the run, the nodes in the reverse of the
//            order they left the heap (items[n] is node 1);
//   keys     after the run, the key with which each node left;
//   pos      each node's heap slot;
//   in_tree  1 once the node has left the heap.
// Each is indexed by node number, items by heap slot; entry 0 is unused.
// Each must hold n + 1 entries for the n of start().
template <std::int32_t* items, std::int32_t* keys, std::int32_t* pos, std::int32_t* in_tree>
class fixed_heap {
public:
    fixed_heap() { h.init(items, keys, pos); }

    void start(std::int32_t n, std::int32_t k) {
        for (std::int32_t i = 1; i <= n; ++i) {
            keys[i] = k;
            in_tree[i] = 0;
        }
        h.clear();
        for (std::int32_t i = 1; i <= n; ++i) h.add(i);
    }
    bool empty() const { return h.empty(); }
    std::int32_t take() {
        const std::int32_t u = h.delroot();
        in_tree[u] = 1;
        return u;
    }
    std::int32_t key(std::int32_t v) const { return keys[v]; }
    bool waiting(std::int32_t v) const { return in_tree[v] == 0; }
    void lower(std::int32_t v, std::int32_t w) { h.mod(v, w); }
    void ahead(std::int32_t) const {}
    template <class G>
    void ahead_take(const G&) const {}
    template <class G>
    void ahead_lowered(const G&, std::int32_t) const {}
    std::int32_t size() const { return h.count; }
    std::int32_t slot(std::int32_t s) const { return items[s]; }

private:
    mst::CHeapInxDyn h;
};

// The same over 64-bit keys, for a run from `unset` (--forest), so that an
// unset key comes after every key a pair sets: mst::indexed_heap, whose
// sifts are CHeapInxDyn's, over the caller's items, 64-bit keys, positions
// and in-tree flags (mstcli's TEMP, a table of its own, PS and MOD). The
// tables hold what fixed_heap's do, keys aside.
template <std::int32_t* items, std::int64_t* keys, std::int32_t* pos, std::int32_t* in_tree>
class fixed_forest_heap {
public:
    fixed_forest_heap() { h.init(items, keys, pos); }

    void start(std::int32_t n, std::int64_t k) {
        for (std::int32_t i = 1; i <= n; ++i) {
            keys[i] = k;
            in_tree[i] = 0;
        }
        for (std::int32_t i = 1; i <= n; ++i) h.push(i);
    }
    bool empty() const { return h.empty(); }
    std::int32_t take() {
        const std::int32_t u = h.top();
        h.pop();
        in_tree[u] = 1;
        return u;
    }
    std::int64_t key(std::int32_t v) const { return keys[v]; }
    bool waiting(std::int32_t v) const { return in_tree[v] == 0; }
    void lower(std::int32_t v, std::int64_t w) { h.decrease(v, w); }
    void ahead(std::int32_t) const {}
    template <class G>
    void ahead_take(const G&) const {}
    template <class G>
    void ahead_lowered(const G&, std::int32_t) const {}
    std::int32_t size() const { return h.size(); }
    std::int32_t slot(std::int32_t s) const { return items[s]; }

private:
    mst::indexed_heap<std::int64_t> h;
};

} // namespace prim
