// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph_programs.h"
#include "kruskal.h"

// Seeded random graph files for the graph programs' tests. The caller picks
// the kinds of pairs; each graph comes with its file, its blocks as the file
// lists them, and its edges for a reference that never runs Prim.
namespace mst::test {

// How weights are drawn: pick_weight's mix around a start key (extremes,
// ties, weights at and next to the key), or uniformly from lo..hi with one
// in five cut to its remainder by 4, so that some tie.
struct weight_draw {
    std::int32_t start_key = 1000;
    std::int32_t lo = 1, hi = 0; // a range when lo <= hi
};

inline weight_draw around(std::int32_t start_key) { return {start_key, 1, 0}; }
inline weight_draw between(std::int32_t lo, std::int32_t hi) { return {0, lo, hi}; }

// What to draw. A share is "one in so many"; 0 is none.
struct random_graph_shape {
    int n = 1;     // nodes; 0 only with no pairs
    int pairs = 0; // pairs listed in all, exactly: an edge under both ends is
                   // two, a pair to its own node one. When one is left for
                   // an edge that would take two, it goes to its own node.
    weight_draw weights = {};
    int self = 0;    // share of edges from a node to itself (all when n is 1)
    int repeat = 0;  // share of edges that join the ends of an earlier one,
                     // at its weight or at a new one, equally often
    int one_way = 0; // share of edges listed under one end only (1: all)
    // First a tree through the nodes, listed under both ends, as far as the
    // pairs reach: the graph is then one part. Else it falls in parts as the
    // draws make it.
    bool spanning = false;
    // Numbers apart by blanks of every kind, now and then with leading
    // zeros or a plus sign; else a block a line, one blank between numbers.
    bool odd_layout = false;
    int negative_counts = 0; // share of empty blocks whose count is negative
    bool text_after = false; // one file in three ends in text after its blocks
};

struct random_graph {
    graph_file file; // each block's pairs in the order of the file
    // Each edge drawn, once: those to their own node and those under one
    // end only too. Kruskal over them gives the program's tree only when
    // no edge is one-way.
    std::vector<weighted_edge> edges;
    std::string text;
    std::string after; // LINE:COL where text after the blocks starts; "": none
};

// The same seed and shape give the same graph on every platform.
inline random_graph make_random_graph(std::mt19937& rng, const random_graph_shape& s) {
    random_graph g;
    g.file.n = s.n;
    auto& lists = g.file.lists;
    lists.resize(static_cast<std::size_t>(s.n) + 1);
    auto one_in = [&](int share) { return share > 0 && rng() % static_cast<unsigned>(share) == 0; };
    auto weight = [&] {
        if (s.weights.lo > s.weights.hi) return pick_weight(rng, s.weights.start_key);
        const auto lo = static_cast<std::int64_t>(s.weights.lo);
        const auto span = static_cast<std::uint64_t>(s.weights.hi - lo) + 1;
        const auto w = static_cast<std::int32_t>(lo + static_cast<std::int64_t>(rng() % span));
        return one_in(5) ? w % 4 : w;
    };
    auto node = [&] { return static_cast<int>(rng() % static_cast<unsigned>(s.n)) + 1; };
    int listed = 0;
    auto add = [&](int a, int b, std::int32_t w, bool both) {
        if (a != b && both && s.pairs - listed == 1) b = a;
        g.edges.push_back({a, b, w});
        lists[static_cast<std::size_t>(a)].emplace_back(b, w);
        ++listed;
        if (a != b && both) {
            lists[static_cast<std::size_t>(b)].emplace_back(a, w);
            ++listed;
        }
    };
    if (s.spanning)
        for (int v = 2; v <= s.n && listed + 2 <= s.pairs; ++v) {
            const int a = static_cast<int>(rng() % static_cast<unsigned>(v - 1)) + 1;
            add(a, v, weight(), true);
        }
    while (listed < s.pairs) {
        // Drawn one at a time, in this order, so that no compiler's order of
        // evaluation changes the graph.
        const bool both = !one_in(s.one_way);
        if (!g.edges.empty() && one_in(s.repeat)) {
            const weighted_edge e = g.edges[rng() % g.edges.size()];
            const std::int32_t w = rng() % 2 == 0 ? e.w : weight();
            add(e.a, e.b, w, both);
        } else {
            const int a = node();
            int b = a;
            if (!one_in(s.self) && s.n > 1) { // another node, each alike
                b = static_cast<int>(rng() % static_cast<unsigned>(s.n - 1)) + 1;
                b += b >= a ? 1 : 0;
            }
            add(a, b, weight(), both);
        }
    }
    for (auto& l : lists) std::shuffle(l.begin(), l.end(), rng);

    static const char* const gaps[] = {" ", " ", "\n", "  ", "\t", "\r\n", "\v", "\f", " \n\t "};
    auto gap = [&](const char* plain) {
        return std::string(s.odd_layout ? gaps[rng() % std::size(gaps)] : plain);
    };
    auto num = [&](std::int64_t v) {
        if (!s.odd_layout) return std::to_string(v);
        std::string d = std::to_string(v < 0 ? -v : v);
        if (rng() % 10 == 0) d = std::string(rng() % 3 + 1, '0') + d;
        if (v < 0) return "-" + d;
        return (rng() % 10 == 0 ? "+" : "") + d;
    };
    std::string& text = g.text;
    text = num(s.n);
    for (int u = 1; u <= s.n; ++u) {
        const auto& l = lists[static_cast<std::size_t>(u)];
        const std::int64_t k = l.empty() && one_in(s.negative_counts)
                                   ? -static_cast<std::int64_t>(rng() % 10 + 1)
                                   : static_cast<std::int64_t>(l.size());
        text += gap("\n") + num(k);
        for (const auto& [t, w] : l) {
            text += gap(" ") + num(t);
            text += gap(" ") + num(w);
        }
    }
    if (s.text_after && rng() % 3 == 0) {
        text += gap("\n");
        const std::size_t line_start = text.rfind('\n') + 1; // npos + 1 is 0
        g.after = std::to_string(std::count(text.begin(), text.end(), '\n') + 1) + ":" +
                  std::to_string(text.size() - line_start + 1);
        text += "7 8 -9 trailing words";
    } else if (!s.odd_layout || rng() % 2 == 0) {
        text += "\n";
    }
    return g;
}

} // namespace mst::test
