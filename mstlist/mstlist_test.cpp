// SPDX-License-Identifier: MIT
// Runs the built mstlist in a directory of its own holding a DROZ1.DAT.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "kruskal.h"
#include "random_graph.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

constexpr std::int32_t start_key = 2147483647;
const std::string& caption = mstlist_caption;
const std::string pause_line = "Press any key to continue . . . \n";

// Everything a successful run writes to standard output.
std::string run_output(const std::string& listing, const std::string& total) {
    return listing + caption + total + "\n" + pause_line;
}

// ---------------------------------------------------------------------------
// Whole runs on small graphs: the listing, the total, the warning.

struct run_case : row {
    std::string file;
    std::string listing;
    std::string total;
    std::int64_t kept;      // nodes left with the start key
    std::string notes = ""; // the notes on the file, before the start key's
    std::int64_t parts = 1; // the graph's parts, its pairs taken as undirected
};

class MstlistRuns : public testing::TestWithParam<run_case> {};

TEST_P(MstlistRuns, ListingThenTotalThenPause) {
    const run_case& c = GetParam();
    tempdir dir;
    std::string path = dir.write("DROZ1.DAT", c.file);
    result r = run_mstlist(dir);
    EXPECT_EQ(r.out, run_output(c.listing, c.total));
    EXPECT_EQ(r.err, c.notes + kept_note("mstlist", c.kept, start_key, c.parts));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(path), c.file);
}

const run_case run_cases[] = {
    {{"triangle"},
     "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n",
     "Nodes: 3\n1\t->\t3\t(1)\n1\t->\t2\t(5)\n\n2\t->\t3\t(2)\n2\t->\t1\t(5)\n\n"
     "3\t->\t2\t(2)\n3\t->\t1\t(1)\n\n",
     "3",
     0},
    {{"no_nodes"}, "0\n", "Nodes: 0\n", "0", 0},
    {{"single_node_without_edges"}, "1 0", "Nodes: 1\n\n", "0", 0},
    {{"only_the_lighter_of_two_parallel_edges_counts"},
     "2\n2 2 9 2 4\n2 1 4 1 9\n",
     "Nodes: 2\n1\t->\t2\t(4)\n1\t->\t2\t(9)\n\n2\t->\t1\t(9)\n2\t->\t1\t(4)\n\n",
     "4",
     0},
    // Connected, though by a pair too heavy to lower a key: no note on
    // parts.
    {{"weight_of_the_start_key_never_lowers_a_key"},
     "2\n1 2 2147483647\n1 1 2147483647\n",
     "Nodes: 2\n1\t->\t2\t(2147483647)\n\n2\t->\t1\t(2147483647)\n\n",
     "2147483647",
     1},
    {{"negative_weights_make_a_negative_total"},
     "3\n2 2 -5 3 -7\n1 1 -5\n1 1 -7\n",
     "Nodes: 3\n1\t->\t3\t(-7)\n1\t->\t2\t(-5)\n\n2\t->\t1\t(-5)\n\n3\t->\t1\t(-7)\n\n",
     "-12",
     0},
    {{"total_below_the_int32_range"},
     "3\n2 2 -2147483648 3 -2147483648\n1 1 -2147483648\n"
     "1 1 -2147483648\n",
     "Nodes: 3\n1\t->\t3\t(-2147483648)\n1\t->\t2\t(-2147483648)\n\n"
     "2\t->\t1\t(-2147483648)\n\n3\t->\t1\t(-2147483648)\n\n",
     "-4294967296",
     0},
    {{"self_edge_changes_nothing"},
     "2\n2 1 -100 2 3\n2 2 -50 1 3\n",
     "Nodes: 2\n1\t->\t2\t(3)\n1\t->\t1\t(-100)\n\n2\t->\t1\t(3)\n2\t->\t2\t(-50)\n\n",
     "3",
     0},
    {{"edge_listed_only_toward_node_1_does_not_join"},
     "2\n0\n1 1 5\n",
     "Nodes: 2\n\n2\t->\t1\t(5)\n\n",
     "2147483647",
     1,
     one_way_note("mstlist", "DROZ1.DAT:3:3", 1)},
    {{"unreached_nodes_sum_past_the_int32_range"},
     "4 0 0 0 0",
     "Nodes: 4\n\n\n\n\n",
     "6442450941",
     3,
     "",
     4},
    // Nodes 2 and 3 are joined only to each other: the first of them to leave
    // the heap keeps the start key and gives the other 5.
    {{"unreached_pair_adds_the_start_key_once"},
     "3\n0\n1 3 5\n1 2 5\n",
     "Nodes: 3\n\n2\t->\t3\t(5)\n\n3\t->\t2\t(5)\n\n",
     "2147483652",
     1,
     "",
     2},
};

INSTANTIATE_TEST_SUITE_P(Mstlist, MstlistRuns, testing::ValuesIn(run_cases), row_name());

TEST(Mstlist, SampleFile) {
    std::string bytes = slurp(EXAMPLES "/DROZ1.DAT");
    ASSERT_FALSE(bytes.empty());
    tempdir dir;
    std::string path = dir.write("DROZ1.DAT", bytes);
    result r = run_mstlist(dir);
    EXPECT_EQ(r.out, run_output("Nodes: 4\n"
                                "1\t->\t3\t(1)\n1\t->\t2\t(3)\n\n"
                                "2\t->\t4\t(5)\n2\t->\t3\t(7)\n2\t->\t1\t(3)\n\n"
                                "3\t->\t4\t(2)\n3\t->\t2\t(7)\n3\t->\t1\t(1)\n\n"
                                "4\t->\t3\t(2)\n4\t->\t2\t(5)\n\n",
                                "6"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(path), bytes);
}

// The output as written: on Windows text mode puts a CR before every line
// feed and changes nothing else, the caption's 0xB3 included.
TEST(Mstlist, OutputBytesAsWritten) {
    tempdir dir;
    dir.write("DROZ1.DAT", "1 0\n");
    launch l;
    l.raw = true;
    result r = run_mstlist(dir, l);
    EXPECT_EQ(r.out, native_lines(run_output("Nodes: 1\n\n", "0")));
    EXPECT_EQ(r.status, 0);
}

// ---------------------------------------------------------------------------
// Standard input: the pause waits only on a terminal, so no kind of
// redirected input may hold the program up, and none is needed.

struct input_case : row {
    stdin_kind kind;
    const char* bytes; // the file's or the pipe's; no file: the null device
};

class MstlistInput : public testing::TestWithParam<input_case> {};

TEST_P(MstlistInput, NeverWaitsForAKey) {
    const std::string file = "2\n1 2 4\n1 1 4\n";
    tempdir dir;
    std::string path = dir.write("DROZ1.DAT", file);
    launch l;
    l.in = GetParam().kind;
    if (const char* bytes = GetParam().bytes)
        l.input = l.in == stdin_kind::file ? dir.write("keys", bytes) : bytes;
    l.limit = std::chrono::seconds(30);
    result r = run_mstlist(dir, l);
    EXPECT_FALSE(r.timed_out) << "waited for a key";
    EXPECT_EQ(r.out, run_output("Nodes: 2\n1\t->\t2\t(4)\n\n2\t->\t1\t(4)\n\n", "4"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(path), file);
}

const input_case input_cases[] = {
    {{"null_device"}, stdin_kind::file, nullptr},
    {{"file"}, stdin_kind::file, "x\n"},
    {{"pipe"}, stdin_kind::pipe, "x\n"},
    // The write end stays open and empty: a read would wait.
    {{"idle_pipe"}, stdin_kind::idle_pipe, nullptr},
    {{"closed"}, stdin_kind::closed, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Mstlist, MstlistInput, testing::ValuesIn(input_cases), row_name());

// ---------------------------------------------------------------------------
// Refused input: one line on standard error, nothing on standard output, no
// pause, status 2, and the file as it was.

// What DROZ1.DAT is. (Named pipes and links: mstlist_posix_test.cpp.)
enum class entry { file, none, directory };

struct refusal_case : row {
    std::string file;
    std::string err;
    entry kind = entry::file;
};

class MstlistRefusal : public testing::TestWithParam<refusal_case> {};

TEST_P(MstlistRefusal, OneLineOnStandardErrorAndStatus2) {
    const refusal_case& c = GetParam();
    tempdir dir;
    std::string path = dir.path() + "/DROZ1.DAT";
    if (c.kind == entry::file) dir.write("DROZ1.DAT", c.file);
    if (c.kind == entry::directory) std::filesystem::create_directory(path);
    launch l;
    l.limit = std::chrono::seconds(20);
    result r = run_mstlist(dir, l);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 2);
    if (c.kind == entry::file) {
        EXPECT_EQ(slurp(path), c.file);
    } else if (c.kind == entry::none) {
        EXPECT_FALSE(std::filesystem::exists(path)) << "the file was created";
    }
}

const refusal_case refusal_cases[] = {
    {{"missing_file"}, "", "mstlist: DROZ1.DAT: No such file or directory\n", entry::none},
    {{"directory"}, "", "mstlist: DROZ1.DAT: Is a directory\n", entry::directory},
    {{"empty_file"}, "", "mstlist: DROZ1.DAT:1:1: expected a node count, found end of file\n"},
    {{"node_count_not_a_number"},
     "three\n",
     "mstlist: DROZ1.DAT:1:1: expected a node count, found 'three'\n"},
    {{"node_count_outside_int32"},
     "  4294967299\n",
     "mstlist: DROZ1.DAT:1:3: expected a node count, found 4294967299 (outside "
     "the 32-bit signed range)\n"},
    {{"negative_node_count"},
     "-1\n",
     "mstlist: DROZ1.DAT:1:1: expected a node count of 0 or more, found -1\n"},
    {{"node_count_above_9999"},
     "10000\n",
     "mstlist: DROZ1.DAT:1:1: expected a node count of at most 9999, found 10000\n"},
    {{"file_ends_before_a_count"},
     "2\n1 2 5\n",
     "mstlist: DROZ1.DAT:3:1: expected an edge count for node 2, found end of file\n"},
    {{"file_ends_before_a_target"},
     "2\n2 2 5",
     "mstlist: DROZ1.DAT:2:6: expected a target in 1..2 for node 1, found end of file\n"},
    {{"file_ends_before_a_weight"},
     "2\n1 2",
     "mstlist: DROZ1.DAT:2:4: expected a weight for node 1, found end of file\n"},
    {{"count_not_a_number"},
     "2\n1 2 5\nx 1 5\n",
     "mstlist: DROZ1.DAT:3:1: expected an edge count for node 2, found 'x'\n"},
    {{"count_outside_int32"},
     "2\n-2147483649\n",
     "mstlist: DROZ1.DAT:2:1: expected an edge count for node 1, found -2147483649 (outside "
     "the 32-bit signed range)\n"},
    {{"weight_not_a_number"},
     "2\n1 2 x5\n",
     "mstlist: DROZ1.DAT:2:5: expected a weight for node 1, found 'x5'\n"},
    {{"fraction_leaves_its_tail_for_the_next_count"},
     "2\n1 2 5.5\n",
     "mstlist: DROZ1.DAT:2:6: expected an edge count for node 2, found '.5'\n"},
    {{"weight_outside_int32"},
     "2\n1 2 2147483648\n",
     "mstlist: DROZ1.DAT:2:5: expected a weight for node 1, found 2147483648 (outside the "
     "32-bit signed range)\n"},
    {{"target_above_n"},
     "3\n0\n2 1 1 7 1\n",
     "mstlist: DROZ1.DAT:3:7: expected a target in 1..3 for node 2, found 7\n"},
    {{"target_zero"},
     "3\n1 0 1\n",
     "mstlist: DROZ1.DAT:2:3: expected a target in 1..3 for node 1, found 0\n"},
    {{"target_negative"},
     "3\n1 -1 1\n",
     "mstlist: DROZ1.DAT:2:3: expected a target in 1..3 for node 1, found -1\n"},
    {{"target_outside_int32"},
     "3\n1 99999999999 1\n",
     "mstlist: DROZ1.DAT:2:3: expected a target in 1..3 for node 1, found 99999999999 "
     "(outside the 32-bit signed range)\n"},
    {{"count_beyond_the_table"},
     "5\n0 0 0 0 50000\n",
     "mstlist: DROZ1.DAT:2:9: expected an edge count of at most 3331 for node 5 (room left "
     "in the table), found 50000\n"},
    {{"count_beyond_the_room_left"},
     "2\n2 2 1 2 1\n3331\n",
     "mstlist: DROZ1.DAT:3:1: expected an edge count of at most 3330 for node 2 (room left "
     "in the table), found 3331\n"},
    {{"count_of_int32_max"},
     "2\n2147483647\n",
     "mstlist: DROZ1.DAT:2:1: expected an edge count of at most 3332 for node 1 (room left "
     "in the table), found 2147483647\n"},
};

INSTANTIATE_TEST_SUITE_P(Mstlist, MstlistRefusal, testing::ValuesIn(refusal_cases), row_name());

// ---------------------------------------------------------------------------
// Seeded random graphs against an independent reference. Every edge is listed
// under both ends, so the program grows a minimum spanning forest: node 1's
// component costs its tree, every other component its tree plus the start key
// of the one node it is entered by. An edge of the start key's weight never
// lowers a key, so it joins nothing.

// Mostly up to 14 nodes, now and then up to 80, with up to three edges a
// node, some to their own node, some listed twice; an empty block's count
// is now and then negative.
random_graph make_graph(std::mt19937& rng) {
    int n = static_cast<int>(rng() % 15);
    if (rng() % 10 == 0) n = 15 + static_cast<int>(rng() % 66);
    return make_random_graph(rng, {.n = n,
                                   .pairs = static_cast<int>(rng() % (6u * n + 1)),
                                   .weights = around(start_key),
                                   .self = 10,
                                   .repeat = 6,
                                   .negative_counts = 2});
}

std::string listing_of(const graph_file& g) {
    std::string s = "Nodes: " + std::to_string(g.n) + "\n";
    for (int u = 1; u <= g.n; ++u) {
        const auto& l = g.lists[static_cast<std::size_t>(u)];
        for (auto it = l.rbegin(); it != l.rend(); ++it)
            s += std::to_string(u) + "\t->\t" + std::to_string(it->first) + "\t(" +
                 std::to_string(it->second) + ")\n";
        s += "\n";
    }
    return s;
}

// A hundred seeded graphs, in rows of 25 so that a row stays short where
// each program start is slow (under Wine).
struct seeds_case : row {
    std::uint32_t first, last;
};

class MstlistRandom : public testing::TestWithParam<seeds_case> {};

TEST_P(MstlistRandom, GraphsMatchKruskal) {
    tempdir dir;
    for (std::uint32_t seed = GetParam().first; seed <= GetParam().last; ++seed) {
        std::mt19937 rng(seed);
        const random_graph g = make_graph(rng);
        const std::string& file = g.text;
        std::string path = dir.write("DROZ1.DAT", file);
        const forest want = kruskal(g.file.n, g.edges, start_key);

        result r = run_mstlist(dir);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", DROZ1.DAT:\n" + file);
        ASSERT_EQ(r.out, run_output(listing_of(g.file), std::to_string(want.total)));
        ASSERT_EQ(r.err, kept_note("mstlist", g.file.n > 0 ? want.parts - 1 : 0, start_key,
                                   parts_of(g.file)));
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(slurp(path), file);
    }
}

const seeds_case seeds_cases[] = {
    {{"seeds_1_to_25"}, 1, 25},
    {{"seeds_26_to_50"}, 26, 50},
    {{"seeds_51_to_75"}, 51, 75},
    {{"seeds_76_to_100"}, 76, 100},
};

INSTANTIATE_TEST_SUITE_P(Seeds, MstlistRandom, testing::ValuesIn(seeds_cases), row_name());

// Standard output is not flushed line by line when it is no terminal, so the
// order in which the two streams reach a reader that holds both rests on the
// flush after the total: the listing and the total come before the note on
// standard error, and the pause prompt after it.
TEST(Mstlist, OutputReachesASharedPipeBeforeTheNote) {
    tempdir dir;
    dir.write("DROZ1.DAT", "3\n1 2 4\n1 1 4\n0\n");
    launch l;
    l.err_to_out = true;
    result r = run_mstlist(dir, l);
    EXPECT_EQ(r.out, "Nodes: 3\n1\t->\t2\t(4)\n\n2\t->\t1\t(4)\n\n\n" + caption + "2147483651\n" +
                         kept_note("mstlist", 1, start_key, 2) + pause_line);
    EXPECT_EQ(r.status, 0);
}

} // namespace
