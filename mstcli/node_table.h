// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "page_block.h"
#include "pair_table.h"
#include "refusal.h"

// The node tables of `mstcli --unbounded`, sized from the graph: each
// node's key and heap slot, the heap's items and, when asked for, each
// node's parent. Prim's loop (prim.h) runs over them as over the fixed
// tables, with the same heap operations in the same order, so that every
// node joins at the same key, in the same order and from the same parent.
//
// What differs is the layout, chosen for graphs that do not fit the caches:
//   - a node's key and heap slot sit side by side (one cache line for
//     both, where the heap and the loop read one and then the other);
//   - no in-tree flag: a removed node's slot lies past the heap's end for
//     good (the heap only shrinks), so "still in the heap" is slot <= count;
//   - the loop fetches the targets of a node's pairs ahead of their turn,
//     and the removal the heap slots two and three levels below the one it
//     compares (node_table.cpp's fetch_levels).
class node_table {
public:
    template <class K>
    struct entry {
        K key;
        std::int32_t pos; // slot in the heap; past count once removed
    };
    using node = entry<std::int32_t>;
    // A run without a start key (--forest): an unset key must come after
    // every 32-bit one.
    using forest_node = entry<std::int64_t>;

    // The bytes of the tables per node, as init() asks for them.
    static constexpr std::size_t node_bytes(bool parents, bool forest) {
        return (forest ? sizeof(forest_node) + 2 * sizeof(std::int64_t)
                       : sizeof(node) + 2 * sizeof(std::int32_t)) +
               (parents ? sizeof(std::int32_t) : 0);
    }

    // Sets up the tables for g's nodes, for run() or, with forest, for
    // run_forest(). False when the memory cannot be had; why() then says so.
    // REQUIRES: g read successfully; parents: --edges, --dot or --trace.
    bool init(const pair_table& g, bool parents, bool forest = false);
    const refusal& why() const { return err; }

    // Grows the tree from node 1 with start key k; afterwards keys()[v] is
    // the key with which v joined, parents()[v] (with parents) the node
    // whose pair last lowered it or 0, left() the nodes in the reverse of
    // their order of leaving (left()[n] is node 1), as the fixed tables hold
    // them. Each step is reported to vis, a visitor of Prim's loop
    // (prim.h), as the fixed tables' run reports it, event for event the
    // same. Defined for the visitors mstcli uses (node_table.cpp).
    // REQUIRES: init() succeeded without forest; a visitor that keeps
    // parents only with parents, over parents_table().
    template <class V>
    void run(std::int32_t k, V& vis);

    // The same from `unset` keys (prim.h): a spanning forest, whose trees
    // it returns; keys()[v] is 0 for the first node of each tree.
    // REQUIRES: init() succeeded with forest; vis as for run().
    template <class V>
    std::int32_t run_forest(V& vis);

    const std::int32_t* keys() const { return static_cast<const std::int32_t*>(table.data()); }
    const std::int32_t* left() const { return static_cast<const std::int32_t*>(items.data()); }
    const std::int32_t* parents() const { return static_cast<const std::int32_t*>(parent.data()); }
    // The table of parents for a visitor to fill: n + 1 entries, after
    // init() with parents.
    std::int32_t* parents_table() { return static_cast<std::int32_t*>(parent.data()); }

private:
    template <class Node, class K, class V>
    void grow(K k, V& vis);

    const pair_table* g = nullptr;
    page_block table, items, parent;
    refusal err;
};
