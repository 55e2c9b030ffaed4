// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "page_block.h"
#include "refusal.h"

struct remarks;

// Where the readers of the formats that list edges hand them to the store
// (edge_sink), and what the store keeps of the nodes a size line claims.

// What the store keeps of the nodes that a size line claims (the N of a
// DIMACS problem line, the R of a Matrix Market size line).
struct node_claims {
    // Every node, named by an edge or not, as output that names nodes
    // needs; false: the nodes that no edge names are only counted
    // (pair_table::unlisted()), when they are more than the edges could
    // name.
    bool every_node = true;
    // With every_node, what each node costs the run in all, checked
    // against memory::fits() as soon as the count is read, so that a
    // claim past the budget is refused there; 0: not checked.
    std::size_t node_bytes = 0;
};

// Where a reader of a format that lists edges (edge_read.h) hands them, as
// pair_table::read_edges() offers it: the edges as read, in the order of
// the file, 12 bytes each in a block that grows without a copy
// (page_block.h), and the nodes of the file's size line if it has one. The
// store numbers the nodes and lays out the pairs once the file is read.
//
// Ids come as the file writes them: after nodes(n), the node numbers 1..n;
// without a size line, any ids 0..2147483647, which the store numbers in
// increasing order. An id and a weight are the types below, and add() is
// inline, so that a reader's loop pays no call per edge; a format whose ids
// are text or whose weights are wider gets an add() of its own that turns
// them into these (a text id numbered as it is first seen), and the other
// readers stay as they are.
class edge_sink {
public:
    using id = std::int32_t;
    using weight = std::int32_t;
    struct edge {
        id u, v;
        weight w;
    };

    // The store's limits (pair_table's): nodes, and edges of two pairs each.
    static constexpr std::int32_t max_nodes = (1 << 30) - 1;
    static constexpr std::int64_t max_edges = ((1 << 30) - 1) / 2;

    // most: the most nodes a size line may state for this run.
    edge_sink(std::int32_t most, node_claims claims) : most_nodes(most), keep(claims) {}
    edge_sink(const edge_sink&) = delete;
    edge_sink& operator=(const edge_sink&) = delete;

    // The most nodes a size line may state for this run: max_nodes, or
    // fewer for what --dot=steps draws.
    std::int32_t most() const { return most_nodes; }

    // A size line's n nodes, the graph's whether edges name them or not.
    // Found nothing, or, when the run keeps every node and they cost more
    // than the memory budget, that refusal (before any table is asked for).
    // REQUIRES: 0 <= n <= most(); called before add(), at most once.
    refusal nodes(std::int32_t n);

    // No edge more can be taken: max_edges are in.
    bool full() const { return count == max_edges; }
    // False when the memory for one more cannot be had.
    // REQUIRES: !full(); u, v >= 0, in 1..n after nodes(n).
    bool add(id u, id v, weight w) {
        if (count == cap && !grow()) return false;
        at[count++] = {u, v, w};
        lo = std::min({lo, u, v});
        hi = std::max({hi, u, v});
        return true;
    }
    // The edges taken.
    std::int64_t size() const { return count; }

    // For the store, once the file is read.
    bool sized() const { return size_line; } // nodes() was called
    std::int32_t claimed() const { return claimed_nodes; }
    const node_claims& claims() const { return keep; }
    id least() const { return lo; }    // the least id of an edge
    id greatest() const { return hi; } // the greatest
    edge* begin() const { return at; }
    edge* end() const { return at + count; }

private:
    bool grow();

    std::int32_t most_nodes;
    node_claims keep;
    bool size_line = false;
    std::int32_t claimed_nodes = 0;
    page_block block;
    edge* at = nullptr;
    std::int64_t count = 0, cap = 0;
    id lo = INT32_MAX, hi = 0;
};

// A reader of one format that lists edges: reads the file `name` ("-":
// standard input) into `to`, notes in seen what the format notes, and
// returns what it refused (found nothing when the file was read).
using edge_reader = refusal (*)(const std::string& name, edge_sink& to, remarks& seen);
