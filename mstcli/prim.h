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
// and, for the visitors that show the heap only (so a view that is never
// shown need not compile them),
//   h.size()         the nodes in the heap;
//   h.slot(s)        the node at heap slot s, 1 <= s <= size().
// Defined in headers and instantiated where they are called, over tables
// whose addresses the compiler sees, so that the loop and the heap's
// operations are inlined into one function.
namespace prim {

// What the loop reports, to one visitor object `vis`, as it happens (each
// event after the heap has changed, with the heap view to read, so that
// size(), slot() and key() show the heap as the step leaves it):
//   vis.start(h, old)           node 1's key lowered from old to 0, before
//                               the first removal (not for an empty graph);
//   vis.take(h, u)              u left the heap at h.key(u);
//   vis.lower(h, v, u, old, w)  u's pair lowered v's key from old to w;
//   vis.keep(h, v, u, w)        u's pair to v, of weight w, lowered nothing
//                               (v waiting at a key not above w, or gone);
//   vis.settled(h, u)           every pair of u, the last removed, tried.
// A plain run passes plain{}, whose events are empty, and compiles to the
// loop alone.
struct plain {
    template <class H, class K>
    void start(const H&, K) const {}
    template <class H>
    void take(const H&, std::int32_t) const {}
    template <class H, class K, class W>
    void lower(const H&, std::int32_t, std::int32_t, K, W) const {}
    template <class H, class W>
    void keep(const H&, std::int32_t, std::int32_t, W) const {}
    template <class H>
    void settled(const H&, std::int32_t) const {}
};

// The tree's parents: the node whose pair last lowered each key, 0 for
// none, kept in the caller's table.
// REQUIRES: parent holds n + 1 entries (n below 1: none are written).
struct parents : plain {
    parents(std::int32_t* table, std::int32_t n) : parent(table) {
        for (std::int32_t i = 1; i <= n; ++i) parent[i] = 0;
    }
    template <class H, class K, class W>
    void lower(const H&, std::int32_t v, std::int32_t u, K, W) const {
        parent[v] = u;
    }
    std::int32_t* parent;
};

// --trace: the parents, and every event written to `out` as a line of
// trace.h as it happens; as words asks, the heap after each lower and
// take, and a keep line for each pair that lowers nothing. The only code
// that writes a trace line.
// REQUIRES: out a stream to write to; ids null or the ids of nodes 1..n.
struct trace : parents {
    trace(std::int32_t* table, std::int32_t n, std::FILE* stream, const std::int32_t* node_ids,
          trace_words w)
        : parents(table, n), out(stream), ids(node_ids), words(w) {}
    template <class H, class K>
    void start(const H& h, K old) const {
        trace_line(out, "lower", 1, old, 0, 0, true, ids);
        if (words.heap) heap_line(out, h, ids);
    }
    template <class H>
    void take(const H& h, std::int32_t u) const {
        trace_line(out, "take", u, 0, h.key(u), parent[u], false, ids);
        if (words.heap) heap_line(out, h, ids);
    }
    template <class H, class K, class W>
    void lower(const H& h, std::int32_t v, std::int32_t u, K old, W w) const {
        parents::lower(h, v, u, old, w);
        trace_line(out, "lower", v, old, w, u, true, ids);
        if (words.heap) heap_line(out, h, ids);
    }
    template <class H, class W>
    void keep(const H& h, std::int32_t v, std::int32_t u, W w) const {
        if (words.pairs) keep_line(out, v, h.key(v), h.waiting(v), w, u, ids);
    }
    std::FILE* out;
    const std::int32_t* ids;
    trace_words words;
};

// The tree loop: removes nodes until the heap is empty, lowering the key of
// every node still in it that a strictly lighter pair of the removed node
// reaches, and reports each step to vis. Flattened: with several visitors
// the heap's operations each have several callers, and the compiler would
// otherwise stop inlining them into the loop.
template <class G, class H, class V>
[[gnu::flatten]] inline void loop(const G& g, H& h, V& vis) {
    while (!h.empty()) {
        const std::int32_t u = h.take();
        h.ahead_take(g);
        vis.take(h, u);
        g.each_pair(
            u,
            [&](std::int32_t v, std::int32_t w) {
                if (w < h.key(v) && h.waiting(v)) {
                    const auto old = h.key(v);
                    h.lower(v, w);
                    h.ahead_lowered(g, v);
                    vis.lower(h, v, u, old, w);
                } else {
                    vis.keep(h, v, u, w);
                }
            },
            [&](std::int32_t v) { h.ahead(v); });
        vis.settled(h, u);
    }
}

// Gives nodes 1..n the start key (then node 1 the key 0), in the heap in
// that order, and runs the loop; node 1's lowering to 0 is vis.start(). A
// negative n is the empty graph: the nodes are counted from 1 up to n,
// never down from it, so no sum or difference of n is formed that the
// least 32-bit count could overflow.
// The start key is a 32-bit one, or `unset` (trace.h) for a heap of 64-bit
// keys: then every pair lowers a key that no pair set, and a node that
// leaves with its key unset begins another tree of a spanning forest.
// Flattened as loop() is, so that the plain run is one function.
// REQUIRES: g read successfully (every target in 1..n); h's tables hold
// g.n + 1 entries; vis as its own type requires.
template <class G, class H, class K, class V>
[[gnu::flatten]] inline void grow(const G& g, H& h, K start_key, V& vis) {
    const std::int32_t n = g.n;
    h.start(n, start_key);
    if (n >= 1) {
        h.lower(1, 0);
        vis.start(h, start_key);
    }
    loop(g, h, vis);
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
