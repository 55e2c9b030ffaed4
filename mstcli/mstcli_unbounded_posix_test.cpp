// SPDX-License-Identifier: MIT
// mstcli under a limit on its address space (sh's ulimit -v): a count in
// the file gets no memory it has not earned, memory that cannot be had is
// refused in one line, never by a signal, and a table that cannot grow by
// its usual step grows by what it needs.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "random_graph.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;

// mstcli with its arguments, its address space limited to kib KiB.
result limited(int kib, const std::vector<std::string>& args) {
    launch l;
    l.prefix = {"sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\""};
    l.argv = {prog};
    l.argv.insert(l.argv.end(), args.begin(), args.end());
    return run(l);
}

// A file that claims a billion nodes and pairs ends at once: refused where
// it ends, within 16 MiB (the tables those counts ask for would take tens
// of gigabytes).
TEST(MstcliUnboundedLimit, ClaimsGetNoMemory) {
    tempdir dir;
    const std::string nodes = dir.write("nodes.txt", "1000000000\n0 0 0");
    const std::string pairs = dir.write("pairs.txt", "2\n1000000000 2 1 2");
    result r = limited(16384, {"--unbounded", nodes});
    EXPECT_EQ(r.err,
              "mstcli: " + nodes + ":2:6: expected an edge count for node 4, found end of file\n");
    EXPECT_EQ(r.status, 2);
    r = limited(16384, {"--unbounded", "--edges", pairs});
    EXPECT_EQ(r.err,
              "mstcli: " + pairs + ":2:17: expected a weight for node 1, found end of file\n");
    EXPECT_EQ(r.status, 2);
}

struct memory_case : row {
    std::string (*text)(); // made when the test runs, not at start-up
    std::vector<std::string> options;
    std::string said; // how the line ends
};

class MstcliOutOfMemory : public testing::TestWithParam<memory_case> {};

TEST_P(MstcliOutOfMemory, RefusesInOneLine) {
    const memory_case& c = GetParam();
    tempdir dir;
    const std::string file = dir.write("g.txt", c.text());
    std::vector<std::string> args = {"--unbounded"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(file);
    const result r = limited(8192, args);
    const std::string head = "mstcli: " + file + ": not enough memory for ";
    ASSERT_EQ(r.err.substr(0, head.size()), head) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.said.size()), c.said) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// 1.5 million pairs under node 1: 12 MB of table, past the 8 MiB limit.
std::string many_pairs() {
    std::string s = "2\n1500000";
    s.reserve(7000000);
    for (int i = 0; i < 1500000; ++i) s += " 2 7";
    return s + "\n0\n";
}

// 600000 nodes without pairs: 2.4 MB of list ends, then 7.2 MB of node
// tables for the tree.
std::string many_nodes() {
    std::string s = "600000\n";
    s.reserve(1300000);
    for (int i = 0; i < 600000; ++i) s += "0\n";
    return s;
}

const memory_case memory_cases[] = {
    {{"pairs"}, many_pairs, {}, " pairs\n"},
    {{"nodes"}, many_nodes, {}, " nodes\n"},
    {{"nodes_for_the_tree"}, many_nodes, {"--edges"}, " nodes\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliOutOfMemory, testing::ValuesIn(memory_cases), row_name());

// An edge list takes memory for its edges and the ids it names, not for the
// span of its ids: ids at both ends of the range run within 16 MiB, where a
// table over the span would take 8 GiB.
TEST(MstcliFormatLimit, MemoryFollowsTheEdges) {
    tempdir dir;
    const std::string wide =
        dir.write("wide.txt", "0 2147483647 5\n2147483647 1073741824 2\n7 0 1\n");
    result r = limited(16384, {"--format=edges", "--plain", wide});
    EXPECT_EQ(r.out, "8\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// A size line's node count is a claim of nodes, listed or not. A run that
// prints the total alone keeps only the nodes that edges name, and counts
// the others as trees of their own: a billion of them cost nothing. A run
// whose output names every node needs them all, and one that does not fit
// the memory budget is refused in one line as soon as the count is read,
// before any large table is asked for. The address space is limited to
// 4 GiB, so that a fault here ends in a refusal rather than in the machine
// running out of memory; the peak resident size is the system's count.
struct claim_case : row {
    std::string file_name;
    std::string text;
    std::vector<std::string> options;
    std::string out; // empty: refused for want of memory
    std::string err; // with FILE for the file's path
};

class MstcliClaim : public testing::TestWithParam<claim_case> {};

TEST_P(MstcliClaim, TakesNoMemoryForNodesItNeedNotKeep) {
    const claim_case& c = GetParam();
    tempdir dir;
    const std::string file = dir.write(c.file_name, c.text);
    std::vector<std::string> args = c.options;
    args.push_back(file);
    const result r = limited(4 << 20, args);
    std::string err = c.err;
    if (const std::size_t at = err.find("FILE"); at != std::string::npos) err.replace(at, 4, file);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.status, c.out.empty() ? 2 : 0);
    EXPECT_GT(r.peak_kib, 0);
    EXPECT_LT(r.peak_kib, 64 * 1024) << "KiB at the peak";
}

const std::string billion_gr = "p sp 1073741823 0\n";
const std::string billion_mtx =
    "%%MatrixMarket matrix coordinate integer general\n1073741823 1073741823 0\n";
const std::string trees_note =
    "mstcli: note: the total is that of a minimum spanning forest of 1073741823 trees\n";
const std::string no_room = "mstcli: FILE: not enough memory for 1073741823 nodes\n";

// clang-format off
const claim_case claim_cases[] = {
    {{"dimacs"}, "big.gr", billion_gr, {"--format=dimacs"}, mstcli_line("0"), trees_note},
    {{"dimacs_plain"}, "big.gr", billion_gr, {"--format=dimacs", "--plain"}, "0\n", trees_note},
    {{"mtx"}, "big.mtx", billion_mtx, {"--format=mtx"}, mstcli_line("0"), trees_note},
    {{"mtx_plain"}, "big.mtx", billion_mtx, {"--format=mtx", "--plain"}, "0\n", trees_note},
    // Two edges name three nodes: one tree of them, and the rest.
    {{"dimacs_with_edges"}, "big.gr", "p sp 1073741823 2\na 1 1073741823 5\na 7 1 2\n",
     {"--format=dimacs", "--plain"}, "7\n",
     "mstcli: note: the total is that of a minimum spanning forest of 1073741821 trees\n"},
    {{"dimacs_edges"}, "big.gr", billion_gr, {"--format=dimacs", "--edges"}, "", no_room},
    {{"dimacs_trace"}, "big.gr", billion_gr, {"--format=dimacs", "--trace"}, "", no_room},
    {{"dimacs_dot"}, "big.gr", billion_gr, {"--format=dimacs", "--dot"}, "", no_room},
    {{"mtx_edges"}, "big.mtx", billion_mtx, {"--format=mtx", "--edges"}, "", no_room},
    {{"mtx_trace"}, "big.mtx", billion_mtx, {"--format=mtx", "--trace=heap"}, "", no_room},
    // Refused at the claim: the line after it is never read.
    {{"refused_before_the_next_line"}, "big.gr", billion_gr + "x y z\n",
     {"--format=dimacs", "--edges"}, "", no_room},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(SizeLines, MstcliClaim, testing::ValuesIn(claim_cases), row_name());

// The least limit, in KiB, under which the program starts at all (its static
// tables are mapped before main runs, and a limit below them ends it by a
// signal that no code of its own can turn into a line).
int start_floor() {
    int lo = 256, hi = 65536; // hi starts, lo does not
    while (hi - lo > 16) {
        const int mid = (lo + hi) / 2;
        (limited(mid, {"--version"}).status == 0 ? hi : lo) = mid;
    }
    return hi;
}

// 9999 nodes, 30000 pairs drawn at random, each under one end only (a few
// of them meet their reverse by chance).
std::string one_way_graph() {
    std::mt19937 rng(3);
    return make_random_graph(rng,
                             {.n = 9999, .pairs = 30000, .weights = between(1, 999), .one_way = 1})
        .text;
}

// From the least limit at which the program starts, up a step at a time:
// every run either refuses in one line for want of memory, or prints what
// an unlimited run prints, its note on pairs under one end only with or
// without the count. Both forms of that note are met on the way, on either
// store (a row each): the count is given up before the run is.
struct store_case : row {
    std::vector<std::string> options;
};

class MstcliLimit : public testing::TestWithParam<store_case> {};

TEST_P(MstcliLimit, OneWayCountGivesWayToMemory) {
    tempdir dir;
    const std::string file = dir.write("g.txt", one_way_graph());
    const int floor = start_floor();
    std::vector<std::string> args = GetParam().options;
    args.push_back(file);
    const result free = limited(1 << 22, args);
    ASSERT_EQ(free.status, 0);
    const std::string counted = free.err.substr(0, free.err.find('\n') + 1);
    ASSERT_NE(counted.find(" pairs are listed under one end only"), std::string::npos);
    const std::string uncounted = one_way_uncounted_note("mstcli", file);
    const std::string refused = "mstcli: " + file + ": not enough memory ";
    int some = 0, exact = 0;
    for (int kib = floor; kib < floor + 4096; kib += 128) {
        const result r = limited(kib, args);
        SCOPED_TRACE(std::to_string(kib) + " KiB: " + r.err);
        if (r.status == 2) {
            EXPECT_EQ(r.err.rfind(refused, 0), 0u);
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
            EXPECT_EQ(r.out, "");
            continue;
        }
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.out, free.out);
        if (r.err == free.err) {
            ++exact;
        } else {
            EXPECT_EQ(r.err, uncounted + free.err.substr(counted.size()));
            ++some;
        }
    }
    EXPECT_GT(some, 0);
    EXPECT_GT(exact, 0);
}

const store_case store_cases[] = {
    {{"fixed_tables"}, {}},
    {{"unbounded"}, {"--unbounded"}},
};

INSTANTIATE_TEST_SUITE_P(Stores, MstcliLimit, testing::ValuesIn(store_cases), row_name());

// The pair table grows by half its size, in whole 4 KiB pages from 64 KiB
// and in whole large pages of 2 MiB from one on. Where that step cannot be
// had but what the pairs need can, it grows by that much instead, in 4 KiB
// pages: a graph whose pairs fill a page past one of the steps is read
// under a limit that leaves room for the pairs but not for the step.
TEST(MstcliLimitStep, TableGrowsByWhatItNeedsWhenTheStepIsTooMuch) {
    std::size_t size = 65536;
    while (size < (std::size_t{8} << 20)) {
        const std::size_t step = size + size / 2;
        const std::size_t page = step >= (std::size_t{2} << 20) ? std::size_t{2} << 20 : 4096;
        size = (step + page - 1) / page * page;
    }
    const std::size_t pairs = (size + 4096) / 8; // 8 bytes a pair
    std::string text = "1\n" + std::to_string(pairs);
    text.reserve(pairs * 4 + 16);
    for (std::size_t i = 0; i < pairs; ++i) text += " 1 5";
    tempdir dir;
    const std::string file = dir.write("g.txt", text + "\n");
    const int limit = start_floor() + static_cast<int>(size / 1024) * 5 / 4;
    const result r = limited(limit, {"--unbounded", file});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, mstcli_line("0"));
    EXPECT_EQ(r.status, 0);
}

} // namespace
