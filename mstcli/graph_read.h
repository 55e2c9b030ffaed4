// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "oneway.h"
#include "reader.h"
#include "refusal.h"
#include "remarks.h"

// The rules of the graph data file, written once for mstcli's two stores
// (graf, the fixed tables, and pair_table, tables sized from the file):
// N, then for each node 1..N its pair count and that many pairs (target in
// 1..N, weight), every number a 32-bit integer. A negative N is the empty
// graph. What the file holds after the last block is only noted, as are
// pairs listed under one end only. A count is a claim: the store is asked
// for room as the numbers that need it are read.
//
// A store S gives only where the numbers go:
//   S::max_nodes             the largest N it takes;
//   s.most                   the largest N this run takes: max_nodes, or
//                            fewer (refused as what --dot=steps draws);
//   s.start(n)               N as read (it may be negative);
//   s.room()                 how many more pairs it can take, at most;
//   s.open_block(i, k)       node i's count k was read, within room();
//                            false: no memory for node i's entry;
//   s.add(i, t, w)           a pair of node i; false: no memory for it;
//   s.close_block(i)         node i's pairs are all in;
//   s.pairs()                the pairs read;
//   s.each(add)              add(from, to, w, place) for every pair, place
//                            its index among the file's pairs, 0 first;
//   s.clear()                the file is refused: back to the empty graph.
// Everything is inlined into the store's own read, so that the fixed
// tables pay nothing for the indirection.
namespace graph_read {

// Reads the file `name` ("-": standard input) into s. Returns N (0 when the
// file is refused, err then saying why), and fills seen with the notes.
// REQUIRES: s as constructed; err found nothing.
template <class S>
std::int32_t read(S& s, const std::string& name, refusal& err, remarks& seen) {
    using item = wanted::item;
    auto refuse = [&](const refusal& why) {
        err = why;
        s.clear();
        return 0;
    };

    intreader in;
    // "-" is standard input, as for any filter; "./-" names a file.
    const bool ok = name == "-" ? in.open_stdin() : in.open(name.c_str());
    if (!ok) return refuse(in.not_opened());

    std::int32_t n = 0;
    if (!in.read(n)) return refuse(in.refuse({item::node_count}));
    // The run's own limit, when it has one, is the one to name: past it,
    // the store's is no way on.
    if (n > s.most)
        return refuse(in.refuse(s.most < S::max_nodes
                                    ? wanted{item::node_count_drawn, 0, s.most}
                                    : wanted{item::node_count_at_most, 0, S::max_nodes}));
    s.start(n);

    oneway::sum sum;
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t k = 0;
        if (!in.read(k)) return refuse(in.refuse({item::edge_count, i}));
        // Refused before any of its pairs is read, so that a huge count
        // with few pairs after it is caught where it stands.
        const std::int32_t room = s.room();
        if (k > room) return refuse(in.refuse({item::edge_count_room, i, room}));
        if (!s.open_block(i, k)) return refuse(no_memory_for(item::node_count, i));
        for (std::int32_t j = 0; j < k; ++j) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > n) return refuse(in.refuse({item::target, i, n}));
            if (!in.read(w)) return refuse(in.refuse({item::weight, i}));
            if (!s.add(i, t, w)) return refuse(no_memory_for(item::edge_count, s.pairs() + 1));
            sum.add(i, t, w);
        }
        s.close_block(i);
    }

    in.trailing(seen.trail_line, seen.trail_col);
    // Text after a count of 0 or less is most likely a list of edges.
    seen.empty_count = n <= 0;
    seen.count = n;
    if (!sum.zero())
        oneway::notice(
            static_cast<std::size_t>(s.pairs()), [&s](auto add) { s.each(add); }, in, seen);
    return n;
}

} // namespace graph_read
