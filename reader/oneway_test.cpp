// SPDX-License-Identifier: MIT
#include "oneway.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"

using namespace mst::test;

namespace {

// Pairs in file order, as (from, to, weight); places are their indices.
struct oneway_case : row {
    std::vector<std::vector<std::int32_t>> pairs;
    std::int64_t count;
    std::int64_t first; // place of the first one-way pair
    std::int32_t from;  // its node
};

// The place is stored in each pair because oneway::count() sorts the list, after which an index no
// longer tells where the pair stood.
std::vector<oneway::pair> listed(const std::vector<std::vector<std::int32_t>>& pairs) {
    std::vector<oneway::pair> v;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        v.push_back({pairs[i][0], pairs[i][1], pairs[i][2], static_cast<std::int32_t>(i)});
    return v;
}

class OneWay : public testing::TestWithParam<oneway_case> {};

TEST_P(OneWay, CountsThePairsLeftOver) {
    const oneway_case& c = GetParam();
    std::vector<oneway::pair> pairs = listed(c.pairs);
    // The sum takes the pairs in any order, so it would come out the same after count() has sorted
    // them.
    oneway::sum s;
    for (const oneway::pair& p : pairs) s.add(p.from, p.to, p.w);
    const oneway::found f = oneway::count(pairs);
    EXPECT_EQ(f.count, c.count);
    // The quick look and the exact count have to agree both ways: zero when all are matched, and
    // not zero as soon as one pair is left over.
    EXPECT_EQ(s.zero(), c.count == 0);
    // With nothing left over there is no first pair to compare, and the rows with a count of 0
    // just hold zeros there.
    if (c.count > 0) {
        EXPECT_EQ(f.first, c.first);
        EXPECT_EQ(f.from, c.from);
    }
}

// Each row gives name, pairs, count, place and node. In two_left_over, node 2 lists the edge three
// times and node 1 once: one match leaves two, and as the match uses up place 0, the first one
// left is place 1, from node 2.
const oneway_case oneway_cases[] = {
    {{"none"}, {}, 0, 0, 0},
    {{"both_ends"}, {{1, 2, 5}, {2, 1, 5}}, 0, 0, 0},
    {{"self_pairs_never_count"}, {{3, 3, 1}, {3, 3, 1}, {3, 3, 7}}, 0, 0, 0},
    {{"one_end"}, {{1, 3, 2}}, 1, 0, 1},
    {{"larger_end_only"}, {{1, 2, 5}, {3, 1, 2}}, 2, 0, 1},
    {{"other_weight_is_no_match"}, {{1, 2, 5}, {2, 1, 6}}, 2, 0, 1},
    // The third pair from node 1 is the one left over, not the first.
    {{"later_pair_of_the_side_with_more"}, {{1, 2, 5}, {2, 1, 5}, {1, 2, 5}}, 1, 2, 1},
    {{"two_left_over"}, {{2, 1, 5}, {2, 1, 5}, {2, 1, 5}, {1, 2, 5}}, 2, 1, 2},
    {{"directed_cycle"}, {{1, 4, 0}, {4, 2, 0}, {2, 3, 0}, {3, 1, 0}}, 4, 0, 1},
    {{"weights_swapped"}, {{1, 2, 5}, {3, 4, 6}, {2, 1, 6}, {4, 3, 5}}, 4, 0, 1},
    {{"extreme_weights"},
     {{1, 2, INT32_MIN}, {2, 1, INT32_MIN}, {1, 2, INT32_MAX}, {2, 1, -1}},
     2,
     2,
     1},
};

INSTANTIATE_TEST_SUITE_P(Pairs, OneWay, testing::ValuesIn(oneway_cases), row_name());

// Against a count made pair by pair: a pair is matched by the first pair of
// the other end, same weight, not matched yet; the rest are one-way.
TEST(OneWay, RandomPairsMatchAPairByPairCount) {
    // A fixed seed makes the generator give the same sequence on every run.
    std::mt19937 rng(77);
    for (int round = 0; round < 400; ++round) {
        // One to six nodes and three weights keep the choice small, so repeated edges and pairs to
        // their own node come up often.
        const int n = static_cast<int>(rng() % 6) + 1;
        const int count = static_cast<int>(rng() % 24);
        std::vector<std::vector<std::int32_t>> pairs;
        for (int i = 0; i < count; ++i) {
            const auto a = static_cast<std::int32_t>(rng() % n) + 1;
            const auto b = static_cast<std::int32_t>(rng() % n) + 1;
            const auto w = static_cast<std::int32_t>(rng() % 3);
            pairs.push_back({a, b, w});
            if (rng() % 4 != 0) pairs.push_back({b, a, w}); // mostly both ends
        }
        // Done before the places are given, so that the two ends of an edge may lie apart and in
        // either order.
        std::shuffle(pairs.begin(), pairs.end(), rng);
        std::vector<bool> matched(pairs.size(), false);
        std::int64_t want = 0, first = -1;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i][0] == pairs[i][1] || matched[i]) continue;
            // Looking only at later pairs is enough: an earlier one still unmatched has already
            // looked through everything after it, this pair included.
            for (std::size_t j = i + 1; j < pairs.size() && !matched[i]; ++j)
                if (!matched[j] && pairs[j][0] == pairs[i][1] && pairs[j][1] == pairs[i][0] &&
                    pairs[j][2] == pairs[i][2])
                    matched[i] = matched[j] = true;
            if (!matched[i]) {
                ++want;
                // The scan runs in file order, so the first pair left over has the lowest place.
                if (first < 0) first = static_cast<std::int64_t>(i);
            }
        }
        std::vector<oneway::pair> v = listed(pairs);
        oneway::sum s;
        for (const oneway::pair& p : v) s.add(p.from, p.to, p.w);
        const oneway::found f = oneway::count(v);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(f.count, want);
        ASSERT_EQ(s.zero(), want == 0);
        if (want > 0) {
            ASSERT_EQ(f.first, first);
        }
    }
}

} // namespace
