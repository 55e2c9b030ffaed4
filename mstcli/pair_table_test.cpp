// SPDX-License-Identifier: MIT
#include "pair_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graf.h"
#include "row.h"
#include "run.h"
#include "unbounded_test.h"

using namespace mst::test;

namespace {

using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>; // target, weight

// Node i's pairs as the tree loop sees them, the last in the file first.
template <class G>
pairs listed(const G& g, std::int32_t i) {
    pairs p;
    g.each_pair(
        i, [&p](std::int32_t t, std::int32_t w) { p.emplace_back(t, w); }, [](std::int32_t) {});
    return p;
}

// Every pair as each() gives it, in the order of the file.
template <class G>
std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>>
by_place(const G& g) {
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> all;
    g.each([&all](std::int32_t from, std::int32_t to, std::int32_t w, std::int32_t place) {
        all.emplace_back(place, from, to, w);
    });
    std::sort(all.begin(), all.end());
    return all;
}

auto notes(const remarks& r) {
    return std::make_tuple(r.trail_line, r.trail_col, r.one_way, r.one_way_line, r.one_way_col);
}

// Both stores read the same file into the same graph, with the same notes,
// or refused it in the same words.
void expect_same(const graf& f, const pair_table& g) {
    EXPECT_EQ(said(g.error()), said(f.error()));
    ASSERT_EQ(g.n, f.n);
    ASSERT_EQ(g.pairs(), f.pairs());
    for (std::int32_t i = 1; i <= g.n; ++i) ASSERT_EQ(listed(g, i), listed(f, i)) << "node " << i;
    EXPECT_EQ(by_place(g), by_place(f));
    EXPECT_EQ(notes(g.noticed()), notes(f.noticed()));
}

// A store refused its file and holds the empty graph.
void expect_empty(const pair_table& g, std::int32_t got) {
    EXPECT_TRUE(g.error());
    EXPECT_EQ(got, 0);
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.pairs(), 0);
    EXPECT_EQ(by_place(g).size(), 0u);
    EXPECT_EQ(notes(g.noticed()), notes(remarks{}));
}

class loader {
protected:
    tempdir dir;
    std::int32_t got = -12345;

    std::unique_ptr<pair_table> load(const std::string& text) {
        const std::string path = dir.write("g.txt", text);
        auto g = std::make_unique<pair_table>(path.c_str());
        got = g->wczytaj_z_pliku();
        return g;
    }
};

// ---------------------------------------------------------------------------
// The same file, the same graph as the fixed tables; where the file breaks a
// rule, the same refusal. Seeded random graphs, whole and cut short at
// random bytes, a few ways spoilt after the cut.

struct random_case : row {
    int n_lo, n_hi;   // nodes, drawn from this range
    int pairs_hi;     // pairs, drawn from 0..pairs_hi
    int graphs, cuts; // graphs drawn, and files cut short from each
    unsigned seed = 17;
};

class PairTableAgainstGraf : public testing::TestWithParam<random_case>, protected loader {};

TEST_P(PairTableAgainstGraf, ReadsWhatTheFixedTablesRead) {
    const random_case& c = GetParam();
    std::mt19937 rng(c.seed);
    // What may follow a cut: nothing, text, a sign alone, a number past 32
    // bits, a count or a target of 0, a negative one, a decimal point.
    const std::string tails[] = {"", "x", " -", " 99999999999", " 0", " -7", ".5", "\n1 1 1"};
    for (int s = 0; s < c.graphs; ++s) {
        const int n = c.n_lo + static_cast<int>(rng() % static_cast<unsigned>(c.n_hi - c.n_lo + 1));
        const int k = static_cast<int>(rng() % static_cast<unsigned>(c.pairs_hi + 1));
        const std::string whole = random_graph(rng, n, k);
        for (int cut = 0; cut <= c.cuts; ++cut) {
            std::string text = whole;
            if (cut > 0) {
                text.resize(rng() % (whole.size() + 1));
                text += tails[rng() % std::size(tails)];
            } else if (s % 3 == 1) {
                text += "\n7 text after the graph\n";
            }
            SCOPED_TRACE("graph " + std::to_string(s) + ", cut " + std::to_string(cut) + ": " +
                         text.substr(0, 60));
            const std::string path = dir.write("g.txt", text);
            auto f = std::make_unique<graf>(path.c_str());
            const std::int32_t fixed_got = f->wczytaj_z_pliku();
            auto g = load(text);
            EXPECT_EQ(got, fixed_got);
            expect_same(*f, *g);
            if (cut == 0) {
                EXPECT_FALSE(g->error());
            }
        }
    }
}

// clang-format off
const random_case random_cases[] = {
    // Two rows of small graphs, so that each row stays short where files
    // are slow to write and read (under Wine).
    {{"small"}, 1, 12, 40, 100, 6},
    {{"small_more"}, 1, 12, 40, 100, 6, 18},
    {{"medium"}, 100, 400, 3000, 12, 4},
    // At the fixed tables' limits, past several steps of the pair table.
    {{"large"}, 9000, 9999, 29000, 2, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Graphs, PairTableAgainstGraf, testing::ValuesIn(random_cases), row_name());

// ---------------------------------------------------------------------------
// A count is a claim: memory is asked for as far as the numbers read need
// it, never for what a count says is to come.

struct claim_case : row {
    std::string (*text)(); // made when the test runs, not at start-up
    std::string said;      // what the refusal says after "PROGRAM: FILE"; "" for none
    std::vector<std::vector<std::size_t>> asked; // sizes asked: node ends, then pairs
};

class PairTableClaim : public testing::TestWithParam<claim_case>, protected loader {};

TEST_P(PairTableClaim, AsksForNoMemoryNotEarned) {
    const claim_case& c = GetParam();
    watch w;
    auto g = load(c.text());
    EXPECT_EQ(said(g->error()), c.said);
    if (g->error()) expect_empty(*g, got);
    EXPECT_EQ(w.by_block(), c.asked);
}

// A billion pairs claimed for node 1, then 20000 of them before the end.
std::string few_of_a_billion_pairs() {
    std::string text = "1\n1000000000";
    for (int j = 0; j < 20000; ++j) text += " 1 5";
    return text;
}

// A billion nodes claimed, then 20000 empty blocks before the end.
std::string few_of_a_billion_nodes() {
    std::string text = "1000000000\n";
    for (int j = 0; j < 20000; ++j) text += "0\n";
    return text;
}

// clang-format off
const claim_case claim_cases[] = {
    {{"a_billion_nodes_then_the_end"}, [] { return std::string("1000000000\n0 0 0"); },
     ":2:6: expected an edge count for node 4, found end of file", {{65536}}},
    {{"a_billion_pairs_then_the_end"}, [] { return std::string("2\n1000000000 2 1 2"); },
     ":2:17: expected a weight for node 1, found end of file", {{65536}, {65536}}},
    {{"twenty_thousand_of_a_billion_pairs"}, few_of_a_billion_pairs,
     ":2:80011: expected a target in 1..1 for node 1, found end of file",
     {{65536}, {65536, 98304, 147456, 221184}}},
    {{"twenty_thousand_of_a_billion_nodes"}, few_of_a_billion_nodes,
     ":20002:1: expected an edge count for node 20001, found end of file", {{65536, 98304}}},
    {{"node_count_past_the_limit"}, [] { return std::string("1073741824 0"); },
     ":1:1: expected a node count of at most 1073741823, found 1073741824", {}},
    {{"largest_node_count"}, [] { return std::string("2147483647 0"); },
     ":1:1: expected a node count of at most 1073741823, found 2147483647", {}},
    {{"most_nodes"}, [] { return std::string("1073741823 0"); },
     ":1:13: expected an edge count for node 2, found end of file", {{65536}}},
    // Refused before its node's entry is asked for.
    {{"edge_count_past_the_limit"}, [] { return std::string("1 1073741824 1 1"); },
     ":1:3: expected an edge count of at most 1073741823 for node 1 (room left in the table), "
     "found 1073741824", {}},
    {{"room_shrinks_with_the_pairs_read"}, [] { return std::string("2 1 1 5 1073741823 1 1"); },
     ":1:9: expected an edge count of at most 1073741822 for node 2 (room left in the table), "
     "found 1073741823", {{65536}, {65536}}},
    {{"negative_edge_count"}, [] { return std::string("1 -1000000000"); }, "", {{65536}}},
    {{"negative_node_count"}, [] { return std::string("-1000000000 5 1 2"); }, "", {}},
    {{"no_nodes"}, [] { return std::string("0"); }, "", {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Counts, PairTableClaim, testing::ValuesIn(claim_cases), row_name());

// ---------------------------------------------------------------------------
// Growth, and memory that runs out.

// 20000 nodes in a ring, node i's one pair to the next at weight i: pair i
// is node i's, and both tables grow on the way.
constexpr std::int32_t ring_n = 20000;

std::string ring() {
    std::string text = std::to_string(ring_n) + "\n";
    for (std::int32_t i = 1; i <= ring_n; ++i)
        text += "1 " + std::to_string(i % ring_n + 1) + " " + std::to_string(i) + "\n";
    return text;
}

void expect_ring(const pair_table& g, std::int32_t got) {
    EXPECT_EQ(said(g.error()), "");
    EXPECT_EQ(got, ring_n);
    ASSERT_EQ(g.n, ring_n);
    ASSERT_EQ(g.pairs(), ring_n);
    std::int32_t wrong = 0;
    for (std::int32_t i = 1; i <= ring_n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) - 1;
        if (g.end(i) != i || g.tab()[2 * k] != i % ring_n + 1 || g.tab()[2 * k + 1] != i) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "nodes whose entry or pair is not what the file says";
}

class PairTableGrowth : public testing::Test, protected loader {};

// Each table by half its size, in whole pages, when the next entry or pair
// finds it full.
TEST_F(PairTableGrowth, TablesGrowByHalfAsTheFileIsRead) {
    watch w;
    auto g = load(ring());
    expect_ring(*g, got);
    EXPECT_EQ(w.by_block(), (std::vector<std::vector<std::size_t>>{
                                {65536, 98304}, {65536, 98304, 147456, 221184}}));
}

// The step refused at pair 8193, the pair table grows by what that pair
// needs (a page more), then on by half from there.
TEST_F(PairTableGrowth, GrowsByTheNeedWhenTheStepIsRefused) {
    watch w(fail_only(3));
    auto g = load(ring());
    expect_ring(*g, got);
    EXPECT_EQ(w.by_block(), (std::vector<std::vector<std::size_t>>{
                                {65536, 98304}, {65536, 98304, 69632, 106496, 159744, 241664}}));
}

struct memory_case : row {
    std::size_t from;    // the first request that fails, and all after it
    wanted::item what;   // node_count: nodes; edge_count: pairs
    std::int64_t amount; // the entries or pairs that could not be had
};

class PairTableOutOfMemory : public testing::TestWithParam<memory_case>, protected loader {};

// Refused where memory ran out, for the node or pair it was wanted for;
// the store left empty. Under ASan, nothing of the read is left behind.
TEST_P(PairTableOutOfMemory, RefusesWithWhatItWanted) {
    const memory_case& c = GetParam();
    watch w(fail_from(c.from));
    auto g = load(ring());
    expect_empty(*g, got);
    const refusal& r = g->error();
    EXPECT_EQ(r.kind, refusal::found::memory);
    EXPECT_EQ(r.want.what, c.what);
    EXPECT_EQ(r.amount, c.amount);
    // No request after the failed one but its fallback to the need.
    EXPECT_LE(w.seen().size(), c.from + 1);
}

// The ring's requests in order: node ends for node 1, pairs for pair 1,
// pairs for 8193 and 12289, node ends for node 16384, pairs for 18433.
// clang-format off
const memory_case memory_cases[] = {
    {{"first_node_entry"}, 1, wanted::item::node_count, 1},
    {{"first_pair"}, 2, wanted::item::edge_count, 1},
    {{"pair_8193"}, 3, wanted::item::edge_count, 8193},
    {{"pair_12289"}, 4, wanted::item::edge_count, 12289},
    {{"node_entry_16384"}, 5, wanted::item::node_count, 16384},
    {{"pair_18433"}, 6, wanted::item::edge_count, 18433},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Requests, PairTableOutOfMemory, testing::ValuesIn(memory_cases),
                         row_name());

} // namespace
