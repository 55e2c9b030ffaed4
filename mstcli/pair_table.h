// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

#include "edge_sink.h"
#include "page_block.h"
#include "prefetch.h"
#include "refusal.h"
#include "remarks.h"

// The adjacency store of `mstcli --unbounded`: the pairs of the file in one
// table, node by node, and where each node's pairs end. The same file, the
// same rules and refusals as graf (graph_read.h), in tables that grow with
// what the file holds rather than fixed ones. The files that list edges
// (--format, edge_read.h) are read into it too: each edge is then a pair
// under each end, a node's pairs in the order of the lines that name it, and
// ids() names the nodes when their numbers are not their ids.
//
// Layout after a successful wczytaj_z_pliku() with n >= 0 nodes and K pairs:
//   - pair k (0 <= k < K) is slots 2k (target) and 2k + 1 (weight) of tab(),
//     the pairs in the order of the file, node 1's first;
//   - node i's pairs are k in [end(i - 1), end(i)), end(0) == 0 and
//     end(n) == K; its list runs from the last of them to the first, the
//     reverse of the file's order, as graf's lists do;
//   - every target is in 1..n.
// A negative n is kept as read, with no pairs.
//
// A table grows only as far as the numbers read so far need it (a node's
// end when its count is read, a pair when it is read), so a short file that
// claims a billion nodes is refused where it ends, long before it could ask
// for much memory. Growing moves no bytes through a second buffer
// (page_block.h).
//
// Limits: n at most max_nodes (the heap's slot arithmetic, 2 * slot, must
// not overflow), at most max_pairs pairs (32-bit slots of tab()); beyond
// those, memory.
class pair_table {
public:
    static constexpr std::int32_t max_nodes = (1 << 30) - 1;
    static constexpr std::int32_t max_pairs = (1 << 30) - 1;
    // The heap's 2 * slot (at most 2 * n) and node_table's look two levels
    // down (2 * g + 7, at most 2 * n + 1: node_table.cpp's fetch_levels)
    // fit std::int32_t up to this n and no further: 2 * n + 1 is INT32_MAX
    // itself at n = max_nodes.
    static_assert(2 * std::int64_t{max_nodes} + 1 <= INT32_MAX);

    std::int32_t n = 0;
    std::string nazwa_pliku;
    // The most nodes a file may state for this run (a graph data file's N,
    // a size line's N or R): max_nodes, or fewer for what --dot=steps
    // draws; refused at the count.
    std::int32_t most = max_nodes;

    // REQUIRES: nazwa is a zero-terminated string.
    explicit pair_table(const char* nazwa) : nazwa_pliku(nazwa) {}
    pair_table(const pair_table&) = delete;
    pair_table& operator=(const pair_table&) = delete;

    // Reads the file named at construction ("-": standard input) and returns
    // N. A file that cannot be opened, that breaks a rule of the format or a
    // limit, or whose tables cannot be had, is refused: error() then says
    // why, and the store holds an empty graph (n 0) and returns 0.
    // REQUIRES: called once.
    std::int32_t wczytaj_z_pliku();

    // The same for a file that lists edges, which `fill` (a format's
    // reader, edge_read.h) hands to an edge_sink of this store. Then the
    // nodes are numbered 1..n in increasing id order, so Prim's loop starts
    // at the smallest id and the nodes enter the heap in id order; a node's
    // pairs lie in the order of the lines that name it, which each_pair()
    // walks from the last to the first; each edge is a pair under each end
    // (a pair to its own node once). Ids that were not the numbers of a
    // size line name the nodes in ids().
    //
    // Memory grows with the edges and nodes, never with the largest id: the
    // edges are kept as read (edge_sink), then their ids are numbered
    // through a table over the ids' span when that is no larger than twice
    // the edges, else by sorting them. A count in the file is a claim, which
    // no allocation follows, but for the N nodes of a size line: those nodes
    // are the graph's, listed or not. Where the run does not name nodes
    // (keep.every_node false) and they are more than twice the edges, only
    // the nodes that edges name are kept, numbered as an edge list's are (in
    // increasing id order, so that the run is the same), and the others are
    // counted in unlisted(); else every node is kept, and with
    // keep.node_bytes a claim past the memory budget is refused as soon as
    // it is read, before any table is asked for.
    // REQUIRES: called once, instead of wczytaj_z_pliku(); fill not null.
    std::int32_t read_edges(edge_reader fill, node_claims keep = {});

    // The nodes of a size line that no edge names and that read_edges()
    // did not keep: each is a tree of its own, of no weight.
    std::int32_t unlisted() const { return not_kept; }

    // The bytes of this store's tables per node (ends).
    static constexpr std::size_t node_bytes = 4;

    // The ids that name nodes 1..n wherever nodes are printed (ids()[v] for
    // node v); null when each node's id is its number.
    const std::int32_t* ids() const { return names; }

    // Why the file was refused; false (found nothing) after a good read.
    const refusal& error() const { return err; }

    // Likely mistakes in a file that was read: text after the last block,
    // pairs listed under one end only, as graf notices them.
    const remarks& noticed() const { return seen; }

    // One past node i's last pair; end(0) is 0.
    // REQUIRES: 0 <= i <= n.
    std::int32_t end(std::int32_t i) const {
        assert(i >= 0 && i <= (n > 0 ? n : 0));
        return i == 0 ? 0 : ends[i];
    }

    // The pairs: target at 2k, weight at 2k + 1.
    const std::int32_t* tab() const { return pair_slots; }

    // The pairs of node u, from the last in the file to the first:
    // visit(target, weight); ahead(t) is called pairs_ahead pairs before
    // target t is visited (the first pairs_ahead all before the first
    // visit), so that their node entries are fetched together, not one
    // miss after another. Where the first targets' lists end is fetched
    // too: one of them is often the next node to leave the heap.
    // REQUIRES: 1 <= u <= n.
    template <class Visit, class Ahead>
    void each_pair(std::int32_t u, Visit visit, Ahead ahead) const {
        constexpr std::int32_t pairs_ahead = 8;
        const std::int32_t lo = end(u - 1);
        const std::int32_t hi = end(u);
        for (std::int32_t k = hi - 1; k >= lo && k >= hi - pairs_ahead; --k) {
            const std::int32_t t = pair_slots[2 * std::size_t(k)];
            ahead(t);
            ahead_end(t);
        }
        for (std::int32_t k = hi - 1; k >= lo; --k) {
            if (k - pairs_ahead >= lo) ahead(pair_slots[2 * std::size_t(k - pairs_ahead)]);
            visit(pair_slots[2 * std::size_t(k)], pair_slots[2 * std::size_t(k) + 1]);
        }
    }

    // Hints that node u's pairs will be read soon: the last pairs of its
    // list, where each_pair() starts (its list end is read to find them).
    // REQUIRES: 1 <= u <= n.
    void ahead_pairs(std::int32_t u) const {
        const std::int32_t hi = ends[u];
        memory::prefetch(&pair_slots[2 * std::size_t(hi > 0 ? hi - 1 : 0)]);
        memory::prefetch(&pair_slots[2 * std::size_t(hi > 8 ? hi - 8 : 0)]);
    }
    // Hints that ahead_pairs(u) will be asked soon: where its list ends.
    // REQUIRES: 1 <= u <= n.
    void ahead_end(std::int32_t u) const { memory::prefetch(&ends[u]); }

    // Where the file's numbers go, as graph_read::read() puts them there.
    void start(std::int32_t count) { n = count; }
    std::int32_t room() const { return max_pairs - top; }
    // Node i's entry, now that its count has been read.
    bool open_block(std::int32_t i, std::int32_t) { return nodes_room(i); }
    bool add(std::int32_t, std::int32_t t, std::int32_t w) {
        if (top == cap && !grow()) return false;
        pair_slots[2 * std::size_t(top)] = t;
        pair_slots[2 * std::size_t(top) + 1] = w;
        ++top;
        return true;
    }
    void close_block(std::int32_t i) { ends[i] = top; }
    // The number of pairs read.
    std::int32_t pairs() const { return n > 0 ? top : 0; }
    // add(from, to, w, place) for every pair.
    template <class F>
    void each(F add) const {
        for (std::int32_t i = 1; i <= n; ++i)
            for (std::int32_t k = end(i - 1); k < end(i); ++k)
                add(i, pair_slots[2 * std::size_t(k)], pair_slots[2 * std::size_t(k) + 1], k);
    }
    void clear() {
        n = 0;
        top = 0;
        not_kept = 0;
    }

    // Where a list of edges goes (read_edges()), in place of the calls
    // above: room for nodes_n nodes and `count` pairs, to be filled through
    // ends_to_fill() (entries 0..n, which the caller writes whole) and
    // slots_to_fill(); and names_to_fill() for the ids, when they are not
    // the numbers. It may be called again with more pairs: the ids stay.
    // False when the memory cannot be had.
    bool shape(std::int32_t nodes_n, std::int32_t count) {
        if (!nodes_room(nodes_n) || (count > 0 && !slots.fit(static_cast<std::size_t>(count) * 8)))
            return false;
        pair_slots = static_cast<std::int32_t*>(slots.data());
        n = nodes_n;
        top = cap = count;
        return true;
    }
    std::int32_t* ends_to_fill() { return ends; }
    std::int32_t* slots_to_fill() { return pair_slots; }
    // Null when the memory cannot be had.
    void set_unlisted(std::int32_t count) { not_kept = count; }
    std::int32_t* names_to_fill() {
        if (!names_block.fit((static_cast<std::size_t>(n) + 1) * 4)) return nullptr;
        return names = static_cast<std::int32_t*>(names_block.data());
    }

private:
    // Room for one pair more at least; false when it cannot be had.
    bool grow();
    // Room for ends[0..i].
    bool nodes_room(std::int32_t i) {
        const std::size_t need = (static_cast<std::size_t>(i) + 1) * 4;
        if (need > nodes.size() && !nodes.fit(need)) return false;
        ends = static_cast<std::int32_t*>(nodes.data());
        return true;
    }

    page_block nodes;       // ends[i] for i in 1..n
    page_block slots;       // the pairs
    page_block names_block; // ids of nodes 1..n, for the formats of edges
    std::int32_t* ends = nullptr;
    std::int32_t* pair_slots = nullptr;
    std::int32_t* names = nullptr;
    std::int32_t top = 0; // pairs read
    std::int32_t cap = 0; // pairs that fit the table as it stands
    std::int32_t not_kept = 0;
    refusal err;
    remarks seen;
};
