// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "refusal.h"
#include "remarks.h"

// Adjacency store with store nodes numbered 0..n-1 (file node k is store
// node k-1) in one table of `size` integers.
//
// Layout of tab after a successful load():
//   - tab[i], i in 0..n-1: head slot of node i, the index of its first edge
//     record, or i itself when the node has no record;
//   - from n on, edge records of three entries (target, weight, link), in the
//     order the pairs were read, node 0's first; the link is the next record
//     of the same list, or the owner's own index i for the last record of
//     node i;
//   - tab[top..size-1] hold 0, and top == n + 3 * (pairs read).
// Every record lies at index n or above and every head slot below n, so a
// link equals a node index only where it closes that node's list. A list
// runs in the reverse of the file's order.
//
// owner is set exactly while tab holds a table, and size is then its length
// (table_size), else 0; the table is released with the store. A failed
// load() leaves the store as constructed (no table, all counters 0) with
// error() saying why. valid() checks all of this.
class Graph {
public:
    // The tree driver's node tables have 10000 entries and its heap leaves
    // slot 0 unused, so load() refuses more nodes than this.
    static constexpr std::int32_t max_nodes = 9999;
    static constexpr std::int32_t table_size = 10000;

    std::unique_ptr<std::int32_t[]> tab;
    std::int32_t n = 0;
    std::int32_t size = 0;
    std::int32_t top = 0;
    bool owner = false;

    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Reads a graph data file. The file is opened for reading and writing,
    // so it must exist and be writable, but it is only read. Refuses what
    // would not fit the tables: a node count outside 0..max_nodes, more
    // pairs than the table has room for, a target outside 1..n, and any
    // missing or malformed number; and the file as a whole when the memory
    // to read it (the reader's buffer, the table, the count of pairs listed
    // under one end only) cannot be had.
    // REQUIRES: called once, on a new Graph.
    void load(const char* path);

    // Why the file was refused; false (found nothing) after a good load().
    const refusal& error() const { return err; }

    // Likely mistakes in a file that was loaded: text after the last block,
    // pairs listed under one end only.
    const remarks& noticed() const { return seen; }

    // Writes "Nodes: " n, then every node's records in list order, one line
    // each ("i\t->\tj\t(w)" in file numbering), then an empty line per node,
    // to out (standard output unless told) without flushing it: C's
    // standard output flushes on a terminal as lines are written, and the
    // caller flushes before the pause.
    void print(std::FILE* out = stdout) const;

    // REQUIRES: 0 <= node < n and top + 3 <= size.
    void insert(std::int32_t node, std::int32_t target, std::int32_t weight);

    // The head of node i's list; i itself when the list is empty.
    // REQUIRES: 0 <= i < n.
    std::int32_t first(std::int32_t i) const {
        assert(i >= 0 && i < n);
        return tab[i];
    }

    // Steps c to the next record of its list; the owner's index at the end.
    // REQUIRES: c is a record index, as first() or next() gave it.
    void next(std::int32_t& c) const {
        assert(c >= n && c <= top - 3);
        c = tab[c + 2];
    }

    // True when the fields and the table hold exactly the layout above
    // (also for a store without a table). Walks the whole table.
    bool valid() const;

private:
    refusal err;
    remarks seen;
};
