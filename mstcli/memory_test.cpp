// SPDX-License-Identifier: MIT
// The memory budget as the --unbounded tables meet it: a claim that does
// not fit is refused as soon as it is read, before any large table is asked
// for; a table that outgrows the budget is refused when it grows; and a run
// that names no nodes keeps only those that edges name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edge_read.h"
#include "memory.h"
#include "node_table.h"
#include "pair_table.h"
#include "row.h"
#include "unbounded_test.h"

using namespace mst::test;

namespace {

// The budget set for one test, the platform's again after it.
class MemoryBudget : public testing::Test {
protected:
    void TearDown() override { memory::reset_for_tests(); }
};

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

// What a run with --edges keeps, and what a plain run keeps.
const node_claims named_output = {true,
                                  pair_table::node_bytes + node_table::node_bytes(true, true)};
const node_claims plain = {false, 0};

struct claim_case : row {
    std::string_view f; // the format's name
    std::string text;
    bool every_node;   // as a run that names nodes reads it
    std::string said;  // how the refusal reads; empty: read
    std::int32_t n;    // the nodes kept
    std::int32_t left; // and the nodes left out
};

class MemoryClaim : public testing::TestWithParam<claim_case> {
protected:
    void TearDown() override { memory::reset_for_tests(); }
};

// Under a budget of 8 MiB: no request for a block past 1 MiB is made on the
// way to the answer, refused or not.
TEST_P(MemoryClaim, IsAnsweredWithoutLargeTables) {
    const claim_case& c = GetParam();
    memory::set_budget_for_tests(8 * mib);
    tempdir dir;
    const std::string path = dir.write("g", c.text);
    watch w;
    pair_table g(path.c_str());
    const std::int32_t n = g.read_edges(reader(c.f), c.every_node ? named_output : plain);
    EXPECT_EQ(said(g.error()), c.said);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(g.unlisted(), c.left);
    for (const request& r : w.seen()) EXPECT_LE(r.bytes, mib) << "a request of " << r.bytes;
}

// clang-format off
const claim_case claim_cases[] = {
    {{"dimacs_claim_past_the_budget"}, "dimacs", "p sp 1000000 0\n", true,
     ": not enough memory for 1000000 nodes", 0, 0},
    {{"mtx_claim_past_the_budget"}, "mtx",
     "%%MatrixMarket matrix coordinate integer general\n1000000 1000000 0\n", true,
     ": not enough memory for 1000000 nodes", 0, 0},
    // Refused at the claim: the bad arc after it is never read.
    {{"refused_before_the_next_line"}, "dimacs", "p sp 1000000 1\nx\n", true,
     ": not enough memory for 1000000 nodes", 0, 0},
    {{"claim_within_the_budget"}, "dimacs", "p sp 100000 1\na 1 2 5\n", true, "", 100000, 0},
    {{"plain_dimacs_keeps_the_named"}, "dimacs", "p sp 1073741823 2\na 5 1073741823 3\na 5 9 1\n",
     false, "", 3, 1073741820},
    {{"plain_mtx_keeps_the_named"}, "mtx",
     "%%MatrixMarket matrix coordinate pattern symmetric\n1073741823 1073741823 1\n7 7\n",
     false, "", 1, 1073741822},
    {{"plain_no_edges_keeps_none"}, "dimacs", "p sp 1073741823 0\n", false, "", 0, 1073741823},
    // Where the edges could name most nodes, all are kept, as a run that
    // names them keeps them.
    {{"plain_few_nodes_all_kept"}, "dimacs", "p sp 4 2\na 1 2 3\na 2 3 1\n", false, "", 4, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Claims, MemoryClaim, testing::ValuesIn(claim_cases), row_name());

// A table that grows past the budget is refused with what it wanted, in
// each format and in the graph data file.
TEST_F(MemoryBudget, GrowthPastTheBudgetIsRefused) {
    memory::set_budget_for_tests(2 * mib);
    tempdir dir;
    std::string edges, adjacency = "1\n300000";
    for (int i = 0; i < 300000; ++i) {
        edges += std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
        adjacency += " 1 5";
    }
    pair_table e(dir.write("g.el", edges).c_str());
    e.read_edges(reader("edges"), plain);
    EXPECT_EQ(said(e.error()).rfind(": not enough memory for ", 0), 0u) << said(e.error());
    pair_table a(dir.write("g.txt", adjacency).c_str());
    a.wczytaj_z_pliku();
    EXPECT_EQ(said(a.error()).rfind(": not enough memory for ", 0), 0u) << said(a.error());
    EXPECT_NE(said(a.error()).find(" pairs"), std::string::npos) << said(a.error());
}

// Blocks count against the budget, in the whole pages they hold, while
// they live, and not after.
TEST_F(MemoryBudget, BlocksHoldTheirBytesWhileTheyLive) {
    memory::set_budget_for_tests(8 * mib);
    {
        page_block a;
        ASSERT_TRUE(a.fit(3 * mib));
        ASSERT_EQ(a.size(), 4 * mib) << "two large pages";
        page_block b;
        EXPECT_FALSE(b.fit(5 * mib)) << "4 MiB held of 8";
        EXPECT_EQ(b.size(), 0u);
        EXPECT_TRUE(b.fit(2 * mib));
        EXPECT_FALSE(a.fit(7 * mib)) << "6 MiB held of 8: 3 more do not fit";
        EXPECT_EQ(a.size(), 4 * mib);
    }
    page_block c;
    EXPECT_TRUE(c.fit(7 * mib)) << "the blocks before it are gone";
}

} // namespace
