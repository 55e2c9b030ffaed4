// SPDX-License-Identifier: MIT
// The random graphs hold what their shape asks for, and the file says what
// the graph holds: a test that runs on them checks no less than it seems.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kruskal.h"
#include "random_graph.h"
#include "row.h"

using namespace mst::test;

namespace {

struct shape_case : row {
    random_graph_shape shape;
};

class RandomGraph : public testing::TestWithParam<shape_case> {};

// The byte offset of LINE:COL in text.
std::size_t offset_of(const std::string& text, const std::string& place) {
    const std::size_t colon = place.find(':');
    const long line = std::stol(place.substr(0, colon));
    std::size_t at = 0;
    for (long l = 1; l < line; ++l) at = text.find('\n', at) + 1;
    return at + std::stoul(place.substr(colon + 1)) - 1;
}

// Whether a block's count in the file is negative.
bool has_negative_count(const std::string& text) {
    std::istringstream in(text);
    long long n = 0;
    in >> n;
    for (long long u = 0; u < n; ++u) {
        long long k = 0, skip = 0;
        in >> k;
        if (k < 0) return true;
        for (long long j = 0; j < 2 * k; ++j) in >> skip;
    }
    return false;
}

// Over many seeds: each graph as asked, and every kind of pair, weight and
// layout the shape asks for met at least once.
TEST_P(RandomGraph, HoldsWhatTheSpecAsks) {
    const random_graph_shape& s = GetParam().shape;
    bool self = false, repeat = false, one_way = false, tie = false, out_of_range = false;
    bool odd = false, negative = false, after = false;
    for (unsigned seed = 0; seed < 60; ++seed) {
        std::mt19937 rng(seed);
        const random_graph g = make_random_graph(rng, s);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", file:\n" + g.text);

        const graph_file back = parse_graph(g.text);
        ASSERT_EQ(back.n, s.n);
        ASSERT_EQ(back.lists, g.file.lists) << "the file lists the blocks";

        // Each pair listed, by (from, to, weight), against its reverse.
        std::map<std::tuple<int, int, std::int32_t>, int> listed;
        int pairs = 0;
        for (int u = 1; u <= s.n; ++u)
            for (const auto& [t, w] : g.file.lists[static_cast<std::size_t>(u)]) {
                ++pairs;
                ++listed[{u, t, w}];
                self = self || t == u;
            }
        ASSERT_EQ(pairs, s.pairs) << "exactly the pairs asked for";
        for (const auto& [k, count] : listed) {
            const auto [a, b, w] = k;
            if (a == b) continue;
            const auto r = listed.find({b, a, w});
            if (r == listed.end() || r->second < count) one_way = true;
        }
        if (s.one_way == 0) {
            EXPECT_FALSE(one_way) << "every pair has its reverse";
        }
        std::map<std::pair<int, int>, int> ends;
        for (const weighted_edge& e : g.edges) {
            ASSERT_GE(e.a, 1);
            ASSERT_LE(e.a, s.n);
            ASSERT_GE(e.b, 1);
            ASSERT_LE(e.b, s.n);
            ASSERT_EQ(listed.count({e.a, e.b, e.w}), 1u) << "an edge of the file";
            if (++ends[{std::min(e.a, e.b), std::max(e.a, e.b)}] > 1) repeat = true;
            const std::int32_t w = e.w;
            if (s.weights.lo <= s.weights.hi && (w < s.weights.lo || w > s.weights.hi) &&
                (w < -3 || w > 3))
                out_of_range = true;
        }
        if (s.one_way == 1) {
            EXPECT_EQ(g.edges.size(), static_cast<std::size_t>(s.pairs)) << "each edge one pair";
        }
        for (std::size_t i = 0; i < g.edges.size(); ++i)
            for (std::size_t j = i + 1; j < g.edges.size(); ++j)
                tie = tie || g.edges[i].w == g.edges[j].w;

        // Parts, whatever the weights: every edge weighs 0 under key 1.
        std::vector<weighted_edge> joins = g.edges;
        for (weighted_edge& e : joins) e.w = 0;
        const int n_parts = kruskal(s.n, joins, 1).parts;
        if (s.spanning) {
            EXPECT_EQ(n_parts, 1) << "one part";
        }

        odd = odd || g.text.find_first_of("\t\r\v\f+") != std::string::npos;
        negative = negative || has_negative_count(g.text);
        if (!g.after.empty()) {
            after = true;
            EXPECT_EQ(g.text.substr(offset_of(g.text, g.after)), "7 8 -9 trailing words");
        } else if (!s.odd_layout) {
            EXPECT_EQ(g.text.back(), '\n');
        }
    }
    EXPECT_EQ(self, s.self > 0) << "pairs to their own node";
    if (s.repeat > 0) {
        EXPECT_TRUE(repeat) << "edges that join the ends of an earlier one";
    }
    EXPECT_EQ(one_way, s.one_way > 0) << "pairs under one end only";
    EXPECT_TRUE(tie) << "equal weights";
    EXPECT_FALSE(out_of_range) << "weights in the range, or its ties";
    EXPECT_EQ(odd, s.odd_layout) << "odd blanks and signs";
    EXPECT_EQ(negative, s.negative_counts > 0) << "negative counts of empty blocks";
    EXPECT_EQ(after, s.text_after) << "text after the blocks";
}

// Where every edge takes two pairs and none may go to its own node, the
// pairs come in even numbers.
const shape_case shape_cases[] = {
    {{"both_ends"}, {.n = 12, .pairs = 30}},
    {{"both_ends_self_and_repeats"}, {.n = 12, .pairs = 31, .self = 5, .repeat = 4}},
    {{"one_way"}, {.n = 12, .pairs = 30, .one_way = 1}},
    {{"some_one_way"}, {.n = 12, .pairs = 31, .self = 8, .one_way = 3}},
    {{"ranged_weights"}, {.n = 20, .pairs = 40, .weights = between(-1000000, 1000000)}},
    {{"spanning"}, {.n = 9, .pairs = 24, .self = 6, .repeat = 4, .spanning = true}},
    {{"odd_layout"},
     {.n = 9,
      .pairs = 14,
      .self = 6,
      .odd_layout = true,
      .negative_counts = 2,
      .text_after = true}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, RandomGraph, testing::ValuesIn(shape_cases), row_name());

// No nodes, no pairs: the count alone. One node: every pair to itself.
TEST(RandomGraphs, FewestNodes) {
    std::mt19937 rng(1);
    random_graph g = make_random_graph(rng, {.n = 0});
    EXPECT_EQ(g.text, "0\n");
    EXPECT_TRUE(g.edges.empty());
    g = make_random_graph(rng, {.n = 1, .pairs = 5});
    EXPECT_EQ(parse_graph(g.text).lists, g.file.lists);
    ASSERT_EQ(g.file.lists[1].size(), 5u);
    for (const auto& [t, w] : g.file.lists[1]) EXPECT_EQ(t, 1);
}

} // namespace
