// SPDX-License-Identifier: MIT
#include "graph.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "failing_new.h"
#include "message.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

static_assert(!std::is_copy_constructible_v<Graph>);
static_assert(!std::is_copy_assignable_v<Graph>);

namespace {

// What follows "PROGRAM: FILE" in the line a refusal makes; empty when the
// file was read.
std::string said(const refusal& r) { return r ? message("p", "f", r).substr(4) : ""; }

// A Graph loaded from the given bytes, written to a file of its own.
class loaded {
public:
    explicit loaded(const std::string& bytes) { g.load(dir.write("DROZ1.DAT", bytes).c_str()); }
    tempdir dir;
    Graph g;
};

// What print() writes, through a temporary file (binary on every
// platform, so the bytes are print()'s own).
std::string listing(const Graph& g) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    if (!f) return "(no temporary file)";
    g.print(f.get());
    std::rewind(f.get());
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) s.append(buf, n);
    return s;
}

// Every record of node i, in walk order, as (target, weight).
std::vector<std::pair<std::int32_t, std::int32_t>> walk(const Graph& g, std::int32_t i) {
    std::vector<std::pair<std::int32_t, std::int32_t>> r;
    for (std::int32_t c = g.first(i); c != i; g.next(c)) {
        r.emplace_back(g.tab[c], g.tab[c + 1]);
        if (r.size() > 10000) break; // a list that never closes
    }
    return r;
}

TEST(GraphLoad, TriangleFillsTheTableInFileOrderWithListsClosedOnTheirHeads) {
    loaded f("3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n");
    const Graph& g = f.g;
    ASSERT_EQ(said(g.error()), "");
    EXPECT_EQ(g.n, 3);
    EXPECT_EQ(g.size, 10000);
    EXPECT_EQ(g.top, 21);
    ASSERT_TRUE(g.owner);
    EXPECT_TRUE(g.valid());
    const std::vector<std::int32_t> want = {
        6, 12, 18, // heads: the last record read for each node
        1, 5,  0,  // node 0 -> 1 (5), closes on head slot 0
        2, 1,  3,  // node 0 -> 2 (1), then record 3
        0, 5,  1,  // node 1 -> 0 (5), closes on head slot 1
        2, 2,  9,  // node 1 -> 2 (2)
        0, 1,  2,  // node 2 -> 0 (1), closes on head slot 2
        1, 2,  15, // node 2 -> 1 (2)
    };
    for (std::int32_t i = 0; i < g.size; ++i)
        ASSERT_EQ(g.tab[i], i < g.top ? want[static_cast<std::size_t>(i)] : 0) << "entry " << i;
    using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(walk(g, 0), (edges{{2, 1}, {1, 5}}));
    EXPECT_EQ(walk(g, 1), (edges{{2, 2}, {0, 5}}));
    EXPECT_EQ(walk(g, 2), (edges{{1, 2}, {0, 1}}));
}

TEST(GraphLoad, InsertPutsTheRecordAtTopAndInFrontOfItsList) {
    loaded f("2 0 0");
    Graph& g = f.g;
    ASSERT_EQ(said(g.error()), "");
    g.insert(1, 0, -3);
    g.insert(1, 1, 8);
    g.insert(0, 1, 4);
    EXPECT_EQ(g.top, 11);
    using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(walk(g, 0), (edges{{1, 4}}));
    EXPECT_EQ(walk(g, 1), (edges{{1, 8}, {0, -3}}));
}

struct listing_case : row {
    std::string file;
    std::string out; // the whole listing
};

class GraphListing : public testing::TestWithParam<listing_case> {};

TEST_P(GraphListing, PrintsNodeCountAndEveryListInFileNumbering) {
    loaded f(GetParam().file);
    ASSERT_EQ(said(f.g.error()), "");
    EXPECT_TRUE(f.g.valid());
    EXPECT_EQ(listing(f.g), GetParam().out);
}

// A listing whose lines all have the longest form, 27 bytes: nodes 1000 to
// 1199 list pairs of weight -2147483648 to nodes of four digits, as many as
// the table holds, in lists of every length from 1 to 30, so that lines
// end at every offset from a buffer's end, within a list and at its end.
// The text is built with std::to_string.
listing_case longest_lines() {
    const std::int32_t n = 1199, pairs = (Graph::table_size - n) / 3;
    listing_case c{{"every_line_of_the_longest_form"},
                   std::to_string(n) + "\n",
                   "Nodes: " + std::to_string(n) + "\n"};
    for (std::int32_t i = 1; i < 1000; ++i) {
        c.file += "0\n";
        c.out += "\n";
    }
    for (std::int32_t i = 1000, left = pairs; i <= n; ++i) {
        const std::int32_t k = std::min(left, i % 30 + 1);
        left -= k;
        c.file += std::to_string(k);
        std::string lines;
        for (std::int32_t j = 0; j < k; ++j) {
            const std::int32_t t = 1000 + (i * 7 + j * 13) % 200;
            c.file += ' ' + std::to_string(t) + " -2147483648";
            lines.insert(0, std::to_string(i) + "\t->\t" + std::to_string(t) + "\t(-2147483648)\n");
        }
        c.file += '\n';
        c.out += lines + "\n";
    }
    return c;
}

// So many nodes without pairs that their empty lines alone fill the
// buffer to its last byte.
listing_case empty_nodes(std::int32_t n) {
    listing_case c{{"nodes_without_pairs_" + std::to_string(n)},
                   std::to_string(n) + "\n",
                   "Nodes: " + std::to_string(n) + "\n" + std::string(std::size_t(n), '\n')};
    for (std::int32_t i = 0; i < n; ++i) c.file += "0\n";
    return c;
}

const listing_case listing_cases[] = {
    {{"only_zero_nodes"}, "0", "Nodes: 0\n"},
    {{"two_nodes_one_edge_listed_under_both"},
     "2\n1 2 4\n1 1 4\n",
     "Nodes: 2\n1\t->\t2\t(4)\n\n2\t->\t1\t(4)\n\n"},
    {{"single_node_without_edges"}, "1\n0\n", "Nodes: 1\n\n"},
    {{"pairs_come_out_in_reverse_file_order"},
     "3\n2 2 5 3 9\n0\n0\n",
     "Nodes: 3\n1\t->\t3\t(9)\n1\t->\t2\t(5)\n\n\n\n"},
    {{"self_pair_is_listed_and_its_walk_ends"},
     "2\n2 1 7 2 1\n1 2 2\n",
     "Nodes: 2\n1\t->\t2\t(1)\n1\t->\t1\t(7)\n\n2\t->\t2\t(2)\n\n"},
    {{"duplicate_pair_gives_two_lines"},
     "2\n2 2 4 2 4\n0\n",
     "Nodes: 2\n1\t->\t2\t(4)\n1\t->\t2\t(4)\n\n\n"},
    {{"weights_keep_their_sign_to_the_int32_limits"},
     "2\n3 2 -1 2 -2147483648 2 2147483647\n1 1 0\n",
     "Nodes: 2\n1\t->\t2\t(2147483647)\n1\t->\t2\t(-2147483648)\n1\t->\t2\t(-1)\n\n"
     "2\t->\t1\t(0)\n\n"},
    // Five digits and more are written by the library, four and fewer from
    // the table of digit pairs.
    {{"weights_of_five_digits"},
     "2\n4 2 9999 2 10000 2 12345 2 99999\n1 1 12345\n",
     "Nodes: 2\n1\t->\t2\t(99999)\n1\t->\t2\t(12345)\n1\t->\t2\t(10000)\n1\t->\t2\t(9999)\n\n"
     "2\t->\t1\t(12345)\n\n"},
    longest_lines(),
    empty_nodes(9000),
    {{"zero_and_negative_counts_read_no_pairs"},
     "3\n0\n-5\n1 1 6\n",
     "Nodes: 3\n\n\n3\t->\t1\t(6)\n\n"},
    {{"layout_and_what_follows_the_last_node_mean_nothing"},
     "2\t+1\r\n\n 2\v4\f1 1\n\n4 trailing words 99999999999 -",
     "Nodes: 2\n1\t->\t2\t(4)\n\n2\t->\t1\t(4)\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Graph, GraphListing, testing::ValuesIn(listing_cases), row_name());

// The listing is written a buffer at a time: many buffers' worth, lines of
// every length up to the longest, each written whole and in order.
TEST(GraphListingLong, EveryLineAcrossManyBuffers) {
    const std::int32_t n = 1000;
    const std::int32_t weights[] = {0, -7, 42, 100000, INT32_MIN, INT32_MAX, -99999};
    std::string file = std::to_string(n) + "\n", want = "Nodes: " + std::to_string(n) + "\n";
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t k = i % 4;
        file += std::to_string(k);
        std::vector<std::string> lines;
        for (std::int32_t j = 0; j < k; ++j) {
            const std::int32_t t = (i * 31 + j * 977) % n + 1;
            const std::int32_t w = weights[(i + j) % 7];
            file += ' ' + std::to_string(t) + ' ' + std::to_string(w);
            lines.push_back(std::to_string(i) + "\t->\t" + std::to_string(t) + "\t(" +
                            std::to_string(w) + ")\n");
        }
        file += '\n';
        for (auto l = lines.rbegin(); l != lines.rend(); ++l) want += *l;
        want += '\n';
    }
    loaded f(file);
    ASSERT_EQ(said(f.g.error()), "");
    EXPECT_EQ(listing(f.g), want);
}

// A file of `nodes` nodes in which node 1 lists `pairs` self-pairs (weights
// 1, 2, ...) and every other node none.
std::string room_file(std::int32_t nodes, std::int32_t pairs) {
    std::string s = std::to_string(nodes) + "\n" + std::to_string(pairs);
    for (std::int32_t p = 1; p <= pairs; ++p) s += " 1 " + std::to_string(p);
    s += "\n";
    for (std::int32_t k = 2; k <= nodes; ++k) s += "0\n";
    return s;
}

struct room_case : row {
    std::int32_t nodes;
    std::int32_t pairs;
    std::string error; // empty: the file must load and fill the table
};

class GraphRoom : public testing::TestWithParam<room_case> {};

TEST_P(GraphRoom, TableFillsExactlyAndOnePairMoreIsRefusedAtTheCount) {
    const room_case& c = GetParam();
    loaded f(room_file(c.nodes, c.pairs));
    const Graph& g = f.g;
    EXPECT_EQ(said(g.error()), c.error);
    EXPECT_TRUE(g.valid());
    if (!c.error.empty()) return;
    EXPECT_EQ(g.top, g.size);
    EXPECT_EQ(g.n + 3 * c.pairs, 10000);
    auto records = walk(g, 0);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.pairs));
    EXPECT_EQ(records.front(), std::make_pair(0, c.pairs));
    EXPECT_EQ(records.back(), std::make_pair(0, 1));
    for (std::int32_t i = 1; i < g.n; ++i) EXPECT_EQ(g.first(i), i);
}

const room_case room_cases[] = {
    {{"one_node_3333_pairs"}, 1, 3333, ""},
    {{"node_limit_less_two_with_one_pair"}, 9997, 1, ""},
    {{"one_node_3334_pairs"},
     1,
     3334,
     ":2:1: expected an edge count of at most 3333 for node 1 (room left in the table), found "
     "3334"},
    {{"node_limit_leaves_no_room"},
     9999,
     1,
     ":2:1: expected an edge count of at most 0 for node 1 (room left in the table), found 1"},
};

INSTANTIATE_TEST_SUITE_P(Graph, GraphRoom, testing::ValuesIn(room_cases), row_name());

struct refusal_case : row {
    std::string file; // empty name: no file at all
};

class GraphRefusal : public testing::TestWithParam<refusal_case> {};

// Whatever stage the refusal comes at, the store is left holding nothing, so
// a caller that prints it anyway reads nothing stale.
TEST_P(GraphRefusal, LeavesTheStoreAsConstructed) {
    tempdir dir;
    std::string path = dir.path() + "/DROZ1.DAT";
    if (!GetParam().file.empty()) dir.write("DROZ1.DAT", GetParam().file);
    Graph g;
    g.load(path.c_str());
    EXPECT_NE(said(g.error()), "");
    EXPECT_TRUE(g.valid());
    EXPECT_EQ(g.tab.get(), nullptr);
    EXPECT_FALSE(g.owner);
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.top, 0);
    EXPECT_EQ(listing(g), "Nodes: 0\n");
}

const refusal_case refusal_cases[] = {
    {{"missing_file"}, ""},
    {{"node_count_too_large"}, "10000"},
    {{"target_after_records_were_stored"}, "2\n1 2 5\n1 3 5\n"},
    {{"weight_missing_at_end_of_file"}, "2\n1 2 5\n1 1"},
};

INSTANTIATE_TEST_SUITE_P(Graph, GraphRefusal, testing::ValuesIn(refusal_cases), row_name());

// Each allocation that reading a file makes (the reader's buffer, the table,
// the list that counts pairs under one end only) may fail: the file is then
// refused for memory, and the store left as constructed, never an exception;
// but for the list, without which the file is read whole and the pairs under
// one end only are noted without a count. The first run that has all it
// asks for reads the file whole and counts them.
TEST(GraphLoad, MemoryThatCannotBeHadIsARefusal) {
    tempdir dir;
    const std::string path = dir.write("DROZ1.DAT", "3\n2 2 5 3 1\n1 3 2\n0\n");
    long allowed = 0;
    int uncounted = 0;
    for (;; ++allowed) {
        ASSERT_LT(allowed, 10) << "still short of memory";
        SCOPED_TRACE(allowed);
        Graph g;
        bool failed = false;
        {
            failing_new limit(allowed);
            g.load(path.c_str());
            failed = limit.failed();
        }
        EXPECT_TRUE(g.valid());
        if (!failed) {
            EXPECT_EQ(said(g.error()), "");
            EXPECT_EQ(g.noticed().one_way, 3);
            break;
        }
        if (!g.error()) {
            EXPECT_EQ(g.noticed().one_way, remarks::some);
            ++uncounted;
            continue;
        }
        EXPECT_EQ(said(g.error()), ": not enough memory to read it");
        EXPECT_EQ(g.tab.get(), nullptr);
    }
    EXPECT_GE(allowed, 3) << "an allocation was not made to fail";
    EXPECT_EQ(uncounted, 1) << "the list was not made to fail";
}

// ---------------------------------------------------------------------------
// valid() sees every way the triangle's store can be broken.

struct damage_case : row {
    void (*spoil)(Graph&);
};

class GraphDamage : public testing::TestWithParam<damage_case> {};

TEST_P(GraphDamage, ValidCatchesIt) {
    loaded f("3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n");
    ASSERT_TRUE(f.g.valid());
    GetParam().spoil(f.g);
    EXPECT_FALSE(f.g.valid());
}

const damage_case damage_cases[] = {
    {{"owner_cleared"}, [](Graph& g) { g.owner = false; }},
    {{"size_not_the_table_length"}, [](Graph& g) { g.size = 9999; }},
    {{"table_gone_but_owner_set"}, [](Graph& g) { g.tab.reset(); }},
    {{"head_off_a_record"}, [](Graph& g) { g.tab[1] = 13; }},
    {{"head_past_top"}, [](Graph& g) { g.tab[2] = 21; }},
    {{"head_emptied"}, [](Graph& g) { g.tab[0] = 0; }},
    {{"heads_swapped"}, [](Graph& g) { std::swap(g.tab[0], g.tab[1]); }},
    {{"link_skips_a_record"}, [](Graph& g) { g.tab[8] = 0; }},
    {{"last_link_not_the_owner"}, [](Graph& g) { g.tab[5] = 1; }},
    {{"target_negative"}, [](Graph& g) { g.tab[3] = -1; }},
    {{"target_n"}, [](Graph& g) { g.tab[18] = 3; }},
    {{"top_short"}, [](Graph& g) { g.top = 18; }},
    {{"top_off_a_record"}, [](Graph& g) { g.top = 22; }},
    {{"entry_past_top_written"}, [](Graph& g) { g.tab[9999] = 1; }},
    {{"n_above_the_limit"}, [](Graph& g) { g.n = Graph::max_nodes + 1; }},
};

INSTANTIATE_TEST_SUITE_P(Graph, GraphDamage, testing::ValuesIn(damage_cases), row_name());

TEST(GraphLoad, NewStoreIsValid) {
    Graph g;
    EXPECT_TRUE(g.valid());
    g.owner = true;
    EXPECT_FALSE(g.valid()) << "owner set without a table";
}

} // namespace
