// SPDX-License-Identifier: MIT
#pragma once
// What the tests of the --unbounded store share: the watch on the requests
// its blocks make to the system (block_watch.h), and seeded random graph
// files.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "block_watch.h"
#include "edge_read.h"
#include "graph_programs.h"
#include "kruskal.h"
#include "message.h"
#include "refusal.h"

namespace mst::test {

// The reader of the format that `name` names (edge_read.h).
inline edge_reader reader(std::string_view name) { return format_named(name)->read; }

// What follows "PROGRAM: FILE" in the line a refusal makes; empty when the
// file was read.
inline std::string said(const refusal& r) { return r ? message("p", "f", r).substr(4) : ""; }

// A seeded random graph file of n nodes and `pairs` pairs: most listed
// under both ends, some under one end only, some to their own node, with
// repeats by chance and ties (weights as pick_weight() gives them).
// REQUIRES: n >= 1.
inline std::string random_graph(std::mt19937& rng, int n, int pairs) {
    graph_file g;
    g.n = n;
    g.lists.resize(static_cast<std::size_t>(n) + 1);
    auto node = [&] { return static_cast<int>(rng() % static_cast<unsigned>(n)) + 1; };
    for (int made = 0; made < pairs;) {
        const int a = node(), b = rng() % 16 == 0 ? a : node();
        const std::int32_t w = pick_weight(rng, 1000);
        g.lists[static_cast<std::size_t>(a)].emplace_back(b, w);
        ++made;
        if (a != b && rng() % 8 != 0 && made < pairs) {
            g.lists[static_cast<std::size_t>(b)].emplace_back(a, w);
            ++made;
        }
    }
    return text_of(g);
}

} // namespace mst::test
