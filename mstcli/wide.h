// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>

#include "grown.h"
#include "refusal.h"
#include "room.h"

// Prim's tree loop of `mstcli --unbounded`, over tables of its own sized
// from the graph: the same heap operations in the same order as the fixed
// tables' loop (every node added at the start key in the order 1..N, node 1
// lowered to 0, then remove the least and lower its neighbours' keys,
// trying each node's pairs from the last to the first), so that every node
// joins at the same key, in the same order and from the same parent.
//
// What differs is the layout, chosen for graphs that do not fit the caches:
//   - a node's key and heap position sit side by side (one cache line for
//     both, where the heap and the loop read one and then the other);
//   - no in-tree flag: a removed node's position lies past the heap's end
//     for good (the heap only shrinks), so "still in the heap" is
//     pos <= count;
//   - the targets of a node's pairs are fetched ahead of their turn.
class wide {
public:
    struct node {
        std::int32_t key;
        std::int32_t pos; // slot in the heap; past count once removed
    };

    // Sets up the tables for g's nodes. False when the memory cannot be
    // had; why() then says so.
    // REQUIRES: g read successfully; parents: --edges or --dot.
    bool init(const grown& g, bool parents);
    const refusal& why() const { return err; }

    // Grows the tree from node 1 with start key k; afterwards key(v) is the
    // key with which v joined, parent(v) (with parents) the node whose pair
    // last lowered it or 0, left() the nodes in the reverse of their order
    // of leaving (left()[n] is node 1), as the fixed tables hold them. With
    // a trace stream, every step is written to it as prim::grow's trace
    // writes it, line for line the same.
    // REQUIRES: trace only with parents.
    void run(std::int32_t k, std::FILE* trace = nullptr);

    std::int32_t key(std::int32_t v) const { return nodes()[v].key; }
    // With parents: every node's key in a table of its own, as the tree
    // writers read them.
    const std::int32_t* keys() const { return static_cast<const std::int32_t*>(plain.data()); }
    const std::int32_t* left() const { return static_cast<const std::int32_t*>(items.data()); }
    const std::int32_t* parents() const { return static_cast<const std::int32_t*>(parent.data()); }

private:
    node* nodes() const { return static_cast<node*>(table.data()); }

    const grown* g = nullptr;
    bool record = false;
    room table, items, parent, plain;
    refusal err;
};
