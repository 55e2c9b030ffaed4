// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>
#include <string>

#include "refusal.h"
#include "remarks.h"

// Adjacency store of mstcli: one fixed table inside the object holds, for
// every node, a singly linked list of edge records.
//
// Layout of tab after a successful wczytaj_z_pliku() with n >= 0 nodes and K
// pairs in the file:
//   - slot 0 holds no data and stays 0;
//   - slots 1..n: the head of node i's list, the index of its first record,
//     0 for an empty list;
//   - from slot n + 1 on: records of three slots (target, weight, link) in
//     the order of their pairs in the file, node 1's first; the link names
//     the next record of the same list, 0 ends it. Every record is put at the
//     front of its node's list, so a list runs in the reverse of the file's
//     order;
//   - top == n + 1 + 3K <= size, and every slot from top on is 0.
// Every target is in 1..n, so a caller may index its own node tables with it.
// A negative n is kept as read: no lists, top == n + 1. valid() checks all of
// this.
//
// The object is a little over 400 KB; it allocates nothing per node or edge.
class graf {
public:
    static constexpr std::int32_t size = 100000;
    // The driver's item and key tables hold nodes 1..max_nodes.
    static constexpr std::int32_t max_nodes = 9999;

    std::int32_t tab[size];
    std::int32_t top = 1; // an empty graph until the file is read
    std::int32_t n = 0;
    std::string nazwa_pliku;
    // The most nodes the file may claim for this run: max_nodes, or fewer
    // for what --dot=steps draws.
    std::int32_t most = max_nodes;

    // Clears the table and keeps the whole name, however long.
    // REQUIRES: nazwa is a zero-terminated string.
    explicit graf(const char* nazwa);

    // The same for a table that is zero already, as an object of static
    // storage duration is before any constructor runs: nothing is written
    // to it, so the pages a small graph never reaches are never touched.
    // REQUIRES: as above, and every slot of tab is 0.
    struct zero {};
    graf(const char* nazwa, zero) : nazwa_pliku(nazwa) {}

    graf(const graf&) = delete;
    graf& operator=(const graf&) = delete;

    // Reads the file named at construction ("-": standard input) and returns
    // N. A file that cannot be opened or that the table cannot hold is
    // refused: error() then says why, and the object holds an empty graph
    // (n 0, top 1) and returns 0.
    // REQUIRES: called once.
    std::int32_t wczytaj_z_pliku();

    // Why the file was refused; false (found nothing) after a good read.
    const refusal& error() const { return err; }

    // Likely mistakes in a file that was read: text after the last block,
    // pairs listed under one end only.
    const remarks& noticed() const { return seen; }

    // The head of node i's list; 0 when the list is empty.
    // REQUIRES: 1 <= i <= n.
    std::int32_t first(std::int32_t i) const {
        assert(i >= 1 && i <= n);
        return tab[i];
    }

    // Steps e to the next record of its list; 0 at the end.
    // REQUIRES: e is a record index, as first() or next() gave it.
    void next(std::int32_t& e) const {
        assert(e > n && e <= top - 3);
        e = tab[e + 2];
    }

    // Nodes are named by their numbers (pair_table::ids() may name them
    // otherwise).
    const std::int32_t* ids() const { return nullptr; }

    // True when the table holds exactly the layout above (also when empty
    // after construction or a refusal). Walks the whole table.
    bool valid() const;

    // Where the file's numbers go, as graph_read::read() puts them there.
    void start(std::int32_t count) {
        n = count;
        top = count + 1;
        ready = 0;
        have(top);
    }
    // REQUIRES: n >= 1 (a block is being read).
    std::int32_t room() const { return (size - top) / 3; }
    // A count of 0 or less reads no pairs, and claims no slot.
    // REQUIRES: k <= room().
    bool open_block(std::int32_t, std::int32_t k) {
        if (k > 0) have(top + 3 * k);
        return true;
    }
    // REQUIRES: room() >= 1; 1 <= i, t <= n.
    bool add(std::int32_t i, std::int32_t t, std::int32_t w) {
        const std::int32_t r = top;
        tab[r] = t;
        tab[r + 1] = w;
        tab[r + 2] = tab[i];
        tab[i] = r;
        top = r + 3;
        return true;
    }
    void close_block(std::int32_t) {}
    std::int32_t pairs() const { return n > 0 ? (top - n - 1) / 3 : 0; }
    // add(from, to, w, place) for every pair.
    template <class F>
    void each(F add) const {
        for (std::int32_t i = 1; i <= n; ++i)
            for (std::int32_t e = tab[i]; e != 0; e = tab[e + 2])
                add(i, tab[e], tab[e + 1], (e - n - 1) / 3);
    }
    // Leaves nothing of a refused file behind: only slots 1..top-1 were
    // written, and none of them when n itself was refused.
    void clear();

    // The pairs of node u, from the last in the file to the first:
    // visit(target, weight). ahead is the heap's look-ahead, which a list
    // whose next record is known only from this one cannot use.
    // REQUIRES: 1 <= u <= n.
    template <class Visit, class Ahead>
    void each_pair(std::int32_t u, Visit visit, Ahead) const {
        for (std::int32_t e = first(u); e != 0; next(e)) visit(tab[e], tab[e + 1]);
    }

private:
    // Slots [0, end) are about to be written: the pages that hold them are
    // had from the system in one step (memory::populate), as far as the next
    // 64 KiB of the table, rather than a page fault each as they are first
    // written. At most 7 steps for the whole table, and none beyond what
    // the counts read so far claim but that 64 KiB.
    void have(std::int32_t end) {
        if (end > ready) take_pages(end);
    }
    void take_pages(std::int32_t end);

    static constexpr std::int32_t step = 16384; // slots: 64 KiB
    std::int32_t ready = 0;                     // slots [0, ready) were had
    refusal err;
    remarks seen;
};
