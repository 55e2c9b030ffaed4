// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>
#include <string>

#include "refusal.h"
#include "remarks.h"
#include "room.h"

// The adjacency store of `mstcli --unbounded`: the same file, the same
// reader rules and refusals as graf, but tables that grow with what the
// file holds rather than fixed ones.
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
// A count in the file is a claim, not a fact: a table grows only as far as
// the numbers read so far need it (a node's end when its count is read, a
// pair when it is read), so a short file that claims a billion nodes is
// refused where it ends, long before it could ask for much memory. Growing
// moves no bytes through a second buffer (room.h).
//
// Limits: n at most max_nodes (the heap's slot arithmetic, 2 * slot, must
// not overflow), at most max_pairs pairs (32-bit slots of tab()); beyond
// those, memory.
class grown {
public:
    static constexpr std::int32_t max_nodes = (1 << 30) - 1;
    static constexpr std::int32_t max_pairs = (1 << 30) - 1;

    std::int32_t n = 0;
    std::string nazwa_pliku;

    // REQUIRES: nazwa is a zero-terminated string.
    explicit grown(const char* nazwa) : nazwa_pliku(nazwa) {}
    grown(const grown&) = delete;
    grown& operator=(const grown&) = delete;

    // Reads the file named at construction ("-": standard input) and returns
    // N. A file that cannot be opened, that breaks a rule of the format or a
    // limit, or whose tables cannot be had, is refused: error() then says
    // why, and the store holds an empty graph (n 0) and returns 0.
    // REQUIRES: called once.
    std::int32_t wczytaj_z_pliku();

    // Why the file was refused; false (found nothing) after a good read.
    const refusal& error() const { return err; }

    // Likely mistakes in a file that was read: text after the last block,
    // pairs listed under one end only, as graf notices them.
    const remarks& noticed() const { return seen; }

    // One past node i's last pair; end(0) is 0.
    // REQUIRES: 0 <= i <= n.
    std::int32_t end(std::int32_t i) const {
        assert(i >= 0 && i <= (n > 0 ? n : 0));
        return i == 0 ? 0 : ends()[i];
    }

    // The pairs: target at 2k, weight at 2k + 1.
    const std::int32_t* tab() const { return static_cast<const std::int32_t*>(pairs.data()); }

    // The number of pairs read.
    std::int32_t size() const { return n > 0 ? end(n) : 0; }

private:
    const std::int32_t* ends() const { return static_cast<const std::int32_t*>(nodes.data()); }

    room nodes; // ends()[i] for i in 1..n
    room pairs;
    refusal err;
    remarks seen;
};
