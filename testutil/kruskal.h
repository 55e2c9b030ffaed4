// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

// The graph programs' tests check a tree total against these: a Kruskal that
// never runs Prim, and one way to pick weights for seeded random graphs.
namespace mst::test {

// An edge between nodes a and b, numbered 0..n-1 or 1..n alike.
struct weighted_edge {
    int a, b;
    std::int32_t w;
};

// What Prim's loop from one node with start key K comes to, found another
// way: a node joins through the lightest edge lighter than K, and a part the
// edges lighter than K do not join to the start costs K.
struct forest {
    std::int64_t total = 0; // the weight, and kruskal(): K for each part past the first
    int parts = 0;          // parts joined by edges lighter than K (0 for n 0)
};

// A minimum spanning forest by Kruskal over all the edges (a pair to its
// own node joins nothing) among n nodes, numbered from 0 or from 1: its
// weight, and its trees in `parts` (a node that no edge reaches is a tree
// of its own). What Prim's loop without a start key (--forest) comes to.
inline forest spanning_forest(int n, std::vector<weighted_edge> edges) {
    std::erase_if(edges, [](const weighted_edge& e) { return e.a == e.b; });
    std::sort(edges.begin(), edges.end(),
              [](const weighted_edge& x, const weighted_edge& y) { return x.w < y.w; });
    std::vector<int> up(static_cast<std::size_t>(n) + 1);
    std::iota(up.begin(), up.end(), 0);
    auto root = [&](int v) {
        while (up[static_cast<std::size_t>(v)] != v)
            v = up[static_cast<std::size_t>(v)] =
                up[static_cast<std::size_t>(up[static_cast<std::size_t>(v)])];
        return v;
    };
    forest f;
    f.parts = n;
    for (const weighted_edge& e : edges) {
        const int ra = root(e.a), rb = root(e.b);
        if (ra == rb) continue;
        up[static_cast<std::size_t>(ra)] = rb;
        f.total += e.w;
        --f.parts;
    }
    return f;
}

// Kruskal over the edges lighter than start_key among n nodes, numbered
// from 0 or from 1.
inline forest kruskal(int n, std::vector<weighted_edge> edges, std::int32_t start_key) {
    std::erase_if(edges, [&](const weighted_edge& e) { return e.w >= start_key; });
    forest f = spanning_forest(n, std::move(edges));
    if (n > 0) f.total += static_cast<std::int64_t>(start_key) * (f.parts - 1);
    return f;
}

// A weight for a seeded random graph: now and then an extreme or one at and
// around the start key, often a small one that ties, sometimes any 32-bit
// value, else one from a range around 0 that straddles 1000.
inline std::int32_t pick_weight(std::mt19937& rng, std::int32_t start_key) {
    const std::int64_t k = start_key;
    const std::int64_t odd[] = {INT32_MIN, INT32_MAX, k - 2, k - 1, k, k + 1, 0, -1};
    switch (rng() % 8) {
    case 0: {
        const std::int64_t w = odd[rng() % std::size(odd)];
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(w, INT32_MIN, INT32_MAX));
    }
    case 1:
    case 2: return static_cast<std::int32_t>(rng() % 5) - 2; // many ties
    case 3: return static_cast<std::int32_t>(rng());         // anything
    default: return static_cast<std::int32_t>(rng() % 2400) - 1000;
    }
}

} // namespace mst::test
