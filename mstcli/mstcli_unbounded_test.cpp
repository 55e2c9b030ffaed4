// SPDX-License-Identifier: MIT
// Runs the built mstcli with --unbounded and --start-key: the options'
// words, the same output as the fixed tables wherever those suffice, and
// totals beyond them against a reference that never runs Prim.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "kruskal.h"
#include "random_graph.h"
#include "row.h"
#include "run.h"

#ifndef MSTCLI
#error "MSTCLI must name the built program"
#endif

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;

// ---------------------------------------------------------------------------
// --start-key: its value, and what a bad one says. FILE in args stands for a
// graph of three nodes unless the row gives its own: 1 and 2 joined at 1500
// (under both ends), 3 alone, so two parts.

const std::string three = "3 1 2 1500 1 1 1500 0";

struct key_case : row {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status = 0;
    std::string text = three;
};

class MstcliStartKey : public testing::TestWithParam<key_case> {};

TEST_P(MstcliStartKey, SetsEveryNodesFirstKey) {
    const key_case& c = GetParam();
    tempdir dir;
    const std::string file = dir.write("g.txt", c.text);
    for (const bool unbounded : {false, true}) {
        SCOPED_TRACE(unbounded ? "--unbounded" : "fixed tables");
        std::vector<std::string> args;
        if (unbounded) args.emplace_back("--unbounded");
        for (const auto& a : c.args) args.push_back(a == "FILE" ? file : a);
        const result r = mstcli(args);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

std::string invalid(const std::string& k) {
    return "mstcli: invalid start key '" + k + "' (try mstcli --help)\n";
}

// clang-format off
const key_case key_cases[] = {
    {{"default_1000"}, {"FILE"}, mstcli_line("2000"), kept_note("mstcli", 2, 1000, 2)},
    {{"largest"}, {"--start-key", "2147483647", "FILE"}, mstcli_line("2147485147"), kept_note("mstcli", 1, 2147483647, 2)},
    {{"glued_with_equals"}, {"--start-key=1501", "FILE"}, mstcli_line("3001"), kept_note("mstcli", 1, 1501, 2)},
    // A weight equal to the start key does not lower it.
    {{"equal_to_the_weight"}, {"--start-key", "1500", "FILE"}, mstcli_line("3000"), kept_note("mstcli", 2, 1500, 2)},
    {{"plus_sign"}, {"--start-key", "+1501", "FILE"}, mstcli_line("3001"), kept_note("mstcli", 1, 1501, 2)},
    // Node 1's key of 0 equals the start key, yet node 1 kept nothing.
    {{"zero"}, {"--start-key", "0", "FILE"}, mstcli_line("0"), kept_note("mstcli", 2, 0, 2)},
    {{"zero_on_one_node"}, {"--start-key", "0", "FILE"}, mstcli_line("0"), "", 0, "1 0"},
    // The argument after the option is its value, even with a minus.
    {{"negative"}, {"--start-key", "-5", "FILE"}, mstcli_line("-10"), kept_note("mstcli", 2, -5, 2)},
    {{"least"}, {"--start-key=-2147483648", "FILE"}, mstcli_line("-4294967296"), kept_note("mstcli", 2, -2147483648LL, 2)},
    {{"the_last_one_counts"}, {"--start-key", "5", "--start-key", "1501", "FILE"}, mstcli_line("3001"), kept_note("mstcli", 1, 1501, 2)},
    {{"with_edges"}, {"--edges", "--start-key", "7", "FILE"}, "-\t3\t7\n-\t2\t7\n" + mstcli_line("14"), kept_note("mstcli", 2, 7, 2)},
    {{"missing"}, {"--start-key"}, "", "mstcli: option '--start-key' needs a value (try mstcli --help)\n", 1},
    {{"word"}, {"--start-key", "x", "FILE"}, "", invalid("x"), 1},
    {{"empty"}, {"--start-key=", "FILE"}, "", invalid(""), 1},
    {{"above_32_bits"}, {"--start-key", "2147483648", "FILE"}, "", invalid("2147483648"), 1},
    {{"below_32_bits"}, {"--start-key=-2147483649", "FILE"}, "", invalid("-2147483649"), 1},
    {{"fraction"}, {"--start-key", "1.5", "FILE"}, "", invalid("1.5"), 1},
    {{"two_signs"}, {"--start-key", "+-5", "FILE"}, "", invalid("+-5"), 1},
    {{"leading_blank"}, {"--start-key", " 5", "FILE"}, "", invalid(" 5"), 1},
    {{"an_option_is_no_value"}, {"--start-key", "--edges", "FILE"}, "", invalid("--edges"), 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Options, MstcliStartKey, testing::ValuesIn(key_cases), row_name());

// ---------------------------------------------------------------------------
// Seeded random graphs: nodes joined by pairs listed under both ends, with
// one-way pairs, self-pairs and repeats mixed in where wanted.

using edge = weighted_edge;

// About `pairs` / 2 edges, weights in lo..hi with ties; both: every edge
// listed under both of its ends, else one in three one way.
random_graph make_graph(std::mt19937& rng, int n, int pairs, bool both, std::int32_t lo,
                        std::int32_t hi) {
    return make_random_graph(
        rng,
        {.n = n, .pairs = pairs, .weights = between(lo, hi), .self = 17, .one_way = both ? 0 : 3});
}

// ---------------------------------------------------------------------------
// Within the fixed tables, --unbounded changes nothing: the same bytes on
// both streams and the same status, in every mode, with any start key or
// none (--forest), the notes on pairs listed under one end only included;
// from a file and from a pipe.

struct same_case : row {
    std::string text;
    bool pipe = false; // the file on standard input, not by its name
};

class MstcliUnboundedSame : public testing::TestWithParam<same_case> {};

TEST_P(MstcliUnboundedSame, AsTheFixedTables) {
    tempdir dir;
    const std::string& text = GetParam().text;
    const std::string file = dir.write("g.txt", text);
    const std::vector<std::vector<std::string>> modes = {
        {},
        {"--edges"},
        {"--dot"},
        {"--start-key", "2147483647", "--edges"},
        {"--start-key=-3", "--dot"},
        {"--start-key", "0"},
        {"--trace"},
        {"--trace", "--start-key", "5"},
        {"--forest"},
        {"--forest", "--edges"},
        {"--forest", "--dot"},
        {"--forest", "--trace", "--plain"},
    };
    const bool pipe = GetParam().pipe;
    for (std::size_t m = sample_offset(GetParam()); m < modes.size(); m += sample_step) {
        const std::vector<std::string>& mode = modes[m];
        launch l;
        l.argv = mode;
        l.argv.insert(l.argv.begin(), prog);
        l.argv.push_back(pipe ? "-" : file);
        if (pipe) {
            l.in = stdin_kind::pipe;
            l.input = text;
        }
        const result fixed = run(l);
        l.argv.insert(l.argv.begin() + 1, "--unbounded");
        const result wide = run(l);
        SCOPED_TRACE(testing::PrintToString(l.argv));
        EXPECT_EQ(wide.out, fixed.out);
        EXPECT_EQ(wide.err, fixed.err);
        EXPECT_EQ(wide.status, fixed.status);
    }
}

std::vector<same_case> same_cases() {
    std::vector<same_case> rows = {
        {{"triangle"}, "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n"},
        {{"empty"}, "0"},
        {{"negative_node_count"}, "-3 1 2"},
        {{"least_node_count"}, "-2147483648"},
        {{"one_node_self_pairs"}, "1 2 1 5 1 -3"},
        {{"equal_keys_one_way"}, "3 2 3 5 2 5 1 3 1 0"},
        // One pair under one end; then many, among them a pair whose
        // reverse has another weight and a repeat matched once.
        {{"one_way_pair"}, "3\n1 2 4\n1 3 6\n1 2 6\n"},
        {{"one_way_pairs"}, "4\n3 2 4 3 1 2 4\n1 1 5\n2 1 1 4 2\n1 1 3\n"},
        {{"text_after_the_blocks"}, "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n\n 7 x\n"},
        {{"refused_target"}, "3\n0\n1 7 1\n0\n"},
        {{"refused_end"}, "3\n0\n0\n"},
        {{"refused_weight"}, "2\n1 2 x5\n"},
    };
    std::mt19937 rng(17);
    for (int i = 0; i < 6; ++i) {
        const int n = 2 + static_cast<int>(rng() % 40);
        rows.push_back({{"small_random_" + std::to_string(i)},
                        make_graph(rng, n, 6 * n, i % 2 == 0, -20, 20).text});
    }
    // The largest graph the tables take, with one-way pairs and ties.
    rows.push_back({{"largest_in_the_tables"}, make_graph(rng, 9999, 25000, false, -5, 3000).text});
    // Each again through a pipe, a row of its own; a pipe holds a few KiB at
    // once, so larger graphs come from the file only.
    const std::size_t files = rows.size();
    for (std::size_t i = 0; i < files; ++i)
        if (rows[i].text.size() < 4000)
            rows.push_back({{rows[i].name + "_piped"}, rows[i].text, true});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliUnboundedSame, testing::ValuesIn(same_cases()), row_name());

// ---------------------------------------------------------------------------
// Beyond the fixed tables: totals and notes against Kruskal, and the tree's
// edges checked line by line.

TEST(MstcliUnbounded, LargeGraphsMatchKruskal) {
    std::mt19937 rng(99);
    tempdir dir;
    const random_graph g = make_graph(rng, 30000, 140000, true, -1000000, 1000000);
    const std::string file = dir.write("large.txt", g.text);
    for (const std::int32_t k : {1000, 2147483647, 0, -400000}) {
        SCOPED_TRACE("start key " + std::to_string(k));
        const forest want = kruskal(g.file.n, g.edges, k);
        const result r = mstcli({"--unbounded", "--start-key", std::to_string(k), file});
        EXPECT_EQ(r.out, mstcli_line(std::to_string(want.total)));
        EXPECT_EQ(r.err, kept_note("mstcli", want.parts - 1, k, parts_of(g.file)));
        EXPECT_EQ(r.status, 0);
    }
}

TEST(MstcliUnbounded, EdgesFormATreeOfTheFilesPairs) {
    std::mt19937 rng(5);
    tempdir dir;
    const random_graph g = make_graph(rng, 12000, 60000, true, 1, 50);
    const std::string file = dir.write("g.txt", g.text);
    const std::int32_t k = 2147483647;
    const result r = mstcli({"--unbounded", "--edges", "--start-key", std::to_string(k), file});
    ASSERT_EQ(r.status, 0);
    std::set<std::pair<std::pair<int, int>, std::int32_t>> pairs;
    for (const edge& e : g.edges) pairs.insert({{e.a, e.b}, e.w});

    std::istringstream lines(r.out);
    std::string parent;
    int node = 0;
    std::int64_t w = 0, sum = 0;
    std::vector<bool> joined(static_cast<std::size_t>(g.file.n) + 1, false);
    joined[1] = true;
    int count = 0;
    while (count < g.file.n - 1 && lines >> parent >> node >> w) {
        ++count;
        ASSERT_GE(node, 2);
        ASSERT_LE(node, g.file.n);
        ASSERT_FALSE(joined[static_cast<std::size_t>(node)]) << node << " joined twice";
        if (parent == "-") {
            EXPECT_EQ(w, k);
        } else {
            const int p = std::stoi(parent);
            EXPECT_TRUE(joined[static_cast<std::size_t>(p)]) << p << " not yet in the tree";
            EXPECT_TRUE(pairs.count({{p, node}, static_cast<std::int32_t>(w)}) +
                            pairs.count({{node, p}, static_cast<std::int32_t>(w)}) >
                        0)
                << "no pair " << p << " " << node << " " << w;
        }
        joined[static_cast<std::size_t>(node)] = true;
        sum += w;
    }
    EXPECT_EQ(count, g.file.n - 1);
    EXPECT_EQ(sum, kruskal(g.file.n, g.edges, k).total);
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1),
              mstcli_line(std::to_string(sum)));
}

// ---------------------------------------------------------------------------
// What --unbounded refuses, and the hint the fixed tables give at their
// limits.

struct refused_case : row {
    std::vector<std::string> options;
    std::string text;
    std::string error; // what follows "mstcli: g.txt"
};

class MstcliUnboundedRefusal : public testing::TestWithParam<refused_case> {};

TEST_P(MstcliUnboundedRefusal, SaysWhereAndWhy) {
    const refused_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", c.text);
    // Named relative to the working directory: a Windows path, with its
    // drive and backslashes, would be quoted.
    launch l;
    l.argv = {prog};
    l.argv.insert(l.argv.end(), c.options.begin(), c.options.end());
    l.argv.push_back("g.txt");
    l.dir = dir.path();
    const result r = run(l);
    EXPECT_EQ(r.err, "mstcli: g.txt" + c.error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// clang-format off
const refused_case refused_cases[] = {
    {{"fixed_node_limit_hints"}, {}, "12000",
     ":1:1: expected a node count of at most 9999, found 12000 (mstcli --unbounded takes larger graphs)"},
    {{"fixed_room_hints"}, {"--edges"}, "2\n40000 2 1",
     ":2:1: expected an edge count of at most 33332 for node 1 (room left in the table), found 40000 (mstcli --unbounded takes larger graphs)"},
    {{"node_limit"}, {"--unbounded"}, "1073741824",
     ":1:1: expected a node count of at most 1073741823, found 1073741824"},
    {{"room_limit"}, {"--unbounded"}, "2\n2147483647 2 1",
     ":2:1: expected an edge count of at most 1073741823 for node 1 (room left in the table), found 2147483647"},
    // Counts are claims: refused where the file ends.
    {{"claimed_nodes"}, {"--unbounded"}, "1000000000\n0 0 0",
     ":2:6: expected an edge count for node 4, found end of file"},
    {{"claimed_pairs"}, {"--unbounded", "--dot"}, "2\n1000000000 2 1 2",
     ":2:17: expected a weight for node 1, found end of file"},
    {{"target_beyond_n"}, {"--unbounded"}, "12000\n1 12001 5",
     ":2:3: expected a target in 1..12000 for node 1, found 12001"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliUnboundedRefusal, testing::ValuesIn(refused_cases),
                         row_name());

} // namespace
