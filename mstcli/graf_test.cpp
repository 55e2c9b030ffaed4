// SPDX-License-Identifier: MIT
#include "graf.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "message.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>; // target, weight
using blocks = std::vector<pairs>; // node i's pairs at [i - 1], in file order

// The store is 400 KB: tests keep it off the stack.
class loader {
protected:
    // Holds the files that a test writes; as a member of the fixture it lives until the test's
    // body is done.
    tempdir dir;
    // What the last open() returned. It starts at a number that no test here expects, so a check
    // of it cannot pass without a read.
    std::int32_t got = -12345;

    // Makes a fresh store for each file, since wczytaj_z_pliku() may be called once per object.
    // The result goes to got and the store to the caller, who looks at error() and the table
    // itself; a refusal is not a failure here.
    std::unique_ptr<graf> open(const std::string& path) {
        auto g = std::make_unique<graf>(path.c_str());
        got = g->wczytaj_z_pliku();
        return g;
    }
    // The text goes through a real file, so that the places in a refusal are those a user of the
    // program would see.
    std::unique_ptr<graf> load(const std::string& text) { return open(dir.write("g.txt", text)); }
};

// What follows "PROGRAM: FILE" in the line a refusal makes; empty when the
// file was read.
std::string said(const refusal& r) { return r ? message("p", "f", r).substr(4) : ""; }

// How many slots from `from` to the table's end are not 0.
std::int32_t written_from(const graf& g, std::int32_t from) {
    // Counts to the table's end instead of stopping at the first hit, so a failed check shows how
    // many slots are dirty.
    std::int32_t dirty = 0;
    for (std::int32_t s = from; s < graf::size; ++s)
        if (g.tab[s] != 0) ++dirty;
    return dirty;
}

// Checks the whole table against the pairs of the file: records in file
// order from slot n + 1, each list running from its last pair back to its
// first, every other slot 0.
void expect_layout(const graf& g, std::int32_t n, const blocks& b) {
    // An ASSERT leaves this function, not the test that called it. It is needed here because the
    // loop below walks 1..n and would index past b if the store held another n.
    ASSERT_EQ(g.n, n);
    ASSERT_EQ(g.tab[0], 0);
    std::int64_t pairs_in_file = 0;
    for (const auto& p : b) pairs_in_file += static_cast<std::int64_t>(p.size());
    // With the triangle's 3 nodes and 6 pairs this is 3 + 1 + 18 = 22. A negative n has no pairs,
    // so top is n + 1.
    ASSERT_EQ(g.top, n + 1 + 3 * pairs_in_file);

    // Moves on by three slots per pair: for the triangle it is 4, then 10, then 16.
    std::int32_t r = n + 1; // where node i's first pair must stand
    for (std::int32_t i = 1; i <= n; ++i) {
        const pairs& p = b[static_cast<std::size_t>(i - 1)];
        std::int32_t e = g.first(i);
        // Goes down from the last pair, because a list starts at the record added last. The test
        // comes before the decrement, so the unsigned j ends cleanly after 0, and a node without
        // pairs skips the loop and goes straight to the check for an empty head.
        for (std::size_t j = p.size(); j-- > 0;) {
            // Must hold before e is used as an index below, hence an ASSERT. For the triangle's
            // node 2, r is 10, so its second pair (j 1) is expected at 13 and its first at 10.
            ASSERT_EQ(e, r + 3 * static_cast<std::int32_t>(j)) << "node " << i;
            EXPECT_EQ(g.tab[e], p[j].first) << "node " << i << " pair " << j;
            EXPECT_EQ(g.tab[e + 1], p[j].second) << "node " << i << " pair " << j;
            g.next(e);
        }
        // The link of the node's first pair, or the head itself when the node has no pairs.
        ASSERT_EQ(e, 0) << "node " << i << "'s list runs on";
        r += 3 * static_cast<std::int32_t>(p.size());
    }
    // A negative n makes top 0 or less, which is no index to start from; the search then begins at
    // slot 1, as slot 0 was checked above.
    EXPECT_EQ(written_from(g, n < 1 ? 1 : g.top), 0) << "slots written outside the graph";
    EXPECT_TRUE(g.valid());
}

// The state that a refusal must leave: the same as after construction. The whole table is
// searched, slot 0 included, so a pair stored before the bad token was met would show up here.
void expect_empty(const graf& g) {
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.top, 1);
    EXPECT_EQ(written_from(g, 0), 0) << "a refused file left slots behind";
    EXPECT_TRUE(g.valid());
}

// Must stay above the case tables that copy it or cut it short: objects at namespace scope are
// initialized in the order they stand in the file.
const std::string triangle = "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n";
// The same graph as pairs of target and weight. Each edge stands under both its ends with one
// weight: 1-2 has 5, 1-3 has 1, 2-3 has 2.
const blocks triangle_blocks = {{{2, 5}, {3, 1}}, {{1, 5}, {3, 2}}, {{1, 1}, {2, 2}}};

class GrafRead : public ::testing::Test, protected loader {};

// The expected slots are written out by hand, so the layout is also pinned down without the
// arithmetic of expect_layout().
TEST_F(GrafRead, TriangleFillsTheTableSlotBySlot) {
    auto g = load(triangle);
    EXPECT_EQ(got, 3);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(g->n, 3);
    EXPECT_EQ(g->top, 22);
    // The heads 7, 13 and 19 are the second record of each node, and the link of each leads back
    // to the first one, three slots lower. Node 1 runs 7, 4, 0.
    const std::vector<std::int32_t> want = {
        0, 7, 13, 19, // slot 0, heads
        2, 5, 0,      // record 4
        3, 1, 4,      // record 7
        1, 5, 0,      // record 10
        3, 2, 10,     // record 13
        1, 1, 0,      // record 16
        2, 2, 16,     // record 19
    };
    for (std::size_t s = 0; s < want.size(); ++s) EXPECT_EQ(g->tab[s], want[s]) << "slot " << s;
    expect_layout(*g, 3, triangle_blocks);
}

TEST_F(GrafRead, WalkYieldsEachListLastPairFirst) {
    auto g = load(triangle);
    // Follows the links with first() and next(), as a caller of the store does, and stops at the 0
    // that ends a list.
    auto walk = [&](std::int32_t i) {
        pairs p;
        for (std::int32_t e = g->first(i); e != 0; g->next(e))
            p.emplace_back(g->tab[e], g->tab[e + 1]);
        return p;
    };
    EXPECT_EQ(walk(1), (pairs{{3, 1}, {2, 5}}));
    EXPECT_EQ(walk(2), (pairs{{3, 2}, {1, 5}}));
    EXPECT_EQ(walk(3), (pairs{{2, 2}, {1, 1}}));
}

TEST_F(GrafRead, ConstructorClearsTheTableAndKeepsTheName) {
    const std::string name = "some file.txt";
    // No file of this name is needed: the constructor keeps the name and clears the table, and
    // opens nothing.
    auto g = std::make_unique<graf>(name.c_str());
    EXPECT_EQ(g->nazwa_pliku, name);
    EXPECT_EQ(written_from(*g, 0), 0);
}

// A store on storage that is zero already (static, as mstcli keeps it)
// reads a file, and a refused one after it is cleared, as a cleared store
// does: the same table slot for slot.
TEST_F(GrafRead, StoreOnZeroStorageReadsAsAClearedOne) {
    const std::string file = dir.write("g.txt", "3\n2 2 5 3 7\n1 1 5\n1 1 7\n");
    // Static storage is what meets the precondition of this constructor, which leaves tab
    // unwritten: in an object on the heap the slots could hold anything.
    static graf zeroed(file.c_str(), graf::zero{});
    EXPECT_TRUE(zeroed.valid());
    EXPECT_EQ(zeroed.wczytaj_z_pliku(), 3);
    const auto cleared = open(file);
    EXPECT_TRUE(zeroed.valid());
    // Compares the table to its end, not just to top, so a stray write past the last record would
    // be seen too.
    EXPECT_TRUE(std::equal(zeroed.tab, zeroed.tab + graf::size, cleared->tab));

    // The bad word stands in place of the second pair's weight, after one whole pair, so the
    // refusal comes in the middle of a block and clear() must remove whatever was stored by then.
    static graf refused(dir.write("bad.txt", "3\n2 2 5 3 x\n").c_str(), graf::zero{});
    EXPECT_EQ(refused.wczytaj_z_pliku(), 0);
    EXPECT_TRUE(refused.error());
    EXPECT_EQ(written_from(refused, 0), 0);
}

// N + 1 + 3K == 100000 exactly: the last record ends in the table's last slot.
TEST_F(GrafRead, FillsTheTableToItsLastSlot) {
    // With n at 9999 the heads and slot 0 take 10000 slots, which leaves 90000 for exactly 30000
    // records.
    const std::int32_t n = graf::max_nodes;
    blocks b(static_cast<std::size_t>(n));
    std::string text = std::to_string(n) + "\n";
    std::int32_t k_total = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Three pairs for each node but the last, 29994 in all, and the remaining 6 for node 9999.
        const std::int32_t k = i == n ? 30000 - 3 * (n - 1) : 3;
        text += std::to_string(k);
        for (std::int32_t j = 0; j < k; ++j) {
            // The remainder plus 1 keeps each target in 1..n. Node 1 gets targets 8, 9, 10 with
            // weights 1, -4999, -9999: the pairs of one node differ, so records stored in the
            // wrong order would be noticed.
            const std::int32_t t = (i * 7 + j) % n + 1, w = i - 5000 * j;
            b[static_cast<std::size_t>(i - 1)].emplace_back(t, w);
            text += ' ' + std::to_string(t) + ' ' + std::to_string(w);
        }
        text += '\n';
        k_total += k;
    }
    // Checks the test's own arithmetic: if a limit of the store changes, this fails first and says
    // that the file built above no longer fills the table.
    ASSERT_EQ(n + 1 + 3 * k_total, graf::size);

    auto g = load(text);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(got, n);
    expect_layout(*g, n, b);
    EXPECT_EQ(g->top, graf::size);
    // The last record takes slots 99997 to 99999. Its link, in the last slot of all, names the
    // record before it at 99994.
    EXPECT_EQ(g->first(n), graf::size - 3);
    EXPECT_EQ(g->tab[graf::size - 1], graf::size - 6)
        << "the last slot is the link of the last record";
}

// One node: room for (100000 - 2) / 3 == 33332 pairs.
TEST_F(GrafRead, OneNodeTakesEveryPairThatFits) {
    std::string text = "1 33332";
    for (int j = 0; j < 33332; ++j) text += " 1 " + std::to_string(j);
    auto g = load(text);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(got, 1);
    // That is 99998, so two slots stay unused: too few for another record.
    EXPECT_EQ(g->top, 2 + 3 * 33332);
    EXPECT_EQ(g->first(1), g->top - 3);
    // The middle slot of the last record, its weight; the weights count up from 0, so the 33332nd
    // pair has 33331.
    EXPECT_EQ(g->tab[g->top - 2], 33331);
}

TEST_F(GrafRead, LongFileNameIsHeldWhole) {
    // The length is split between a directory and a file, since common file systems allow at most
    // 255 bytes in one name. Together they pass 300.
    const std::string sub = std::string(150, 'd');
    std::filesystem::create_directory(dir.path() + "/" + sub);
    const std::string path = dir.write(sub + "/" + std::string(150, 'f') + ".txt", triangle);
    ASSERT_GT(path.size(), 300u);
    auto g = open(path);
    EXPECT_EQ(g->nazwa_pliku, path);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(got, 3);
    expect_layout(*g, 3, triangle_blocks);
}

TEST_F(GrafRead, MissingFileIsRefused) {
    auto g = open(dir.path() + "/none.txt");
    EXPECT_EQ(said(g->error()), ": No such file or directory");
    EXPECT_EQ(got, 0);
    expect_empty(*g);
}

// On Linux a directory can be opened for reading and it is the read that fails, so this need not
// take the same way as a missing file. Both must end in an empty graph.
TEST_F(GrafRead, DirectoryIsRefused) {
    auto g = open(dir.path());
    EXPECT_EQ(said(g->error()), ": Is a directory");
    EXPECT_EQ(got, 0);
    expect_empty(*g);
}

// ---------------------------------------------------------------------------
// How numbers are laid out does not matter; only the numbers of the N blocks
// are read.

struct format_case : row {
    std::string text;
    // What the read returns and the store keeps, which may be negative.
    std::int32_t n;
    // One entry per node, empty lists included; none when n is 0 or less.
    blocks b;
};

// Names the row in test listings instead of dumping its bytes.
class GrafFormat : public ::testing::TestWithParam<format_case>, protected loader {};

TEST_P(GrafFormat, ReadsTheBlocks) {
    const format_case& c = GetParam();
    auto g = load(c.text);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(got, c.n);
    expect_layout(*g, c.n, c.b);
}

// A negative pair count is an empty list, and the next number is the next node's count: in "3 -4 2
// 1 5 ..." the 2 belongs to node 2. A negative node count, unlike that, is kept as read. Reading
// stops with the last weight, so what follows may be text, a number too large for 32 bits, or
// glued to it, as in "7.5abc", where 7 is the weight. Duplicates and pairs of a node with itself
// are stored as they come, not merged or dropped.
const std::vector<format_case> format_cases = {
    {{"triangle_one_block_a_line"}, triangle, 3, triangle_blocks},
    {{"triangle_on_one_line"}, "3 2 2 5 3 1 2 1 5 3 2 2 1 1 2 2", 3, triangle_blocks},
    {{"triangle_one_number_a_line"},
     "3\n2\n2\n5\n3\n1\n2\n1\n5\n3\n2\n2\n1\n1\n2\n2\n",
     3,
     triangle_blocks},
    {{"every_kind_of_whitespace"},
     " \t3\v\v2\f2\r5 \n3\t\t1\r\n2 1 5 3 2\n\n\n2\f1\v1 2\r2",
     3,
     triangle_blocks},
    {{"crlf_line_ends"}, "3\r\n2 2 5 3 1\r\n2 1 5 3 2\r\n2 1 1 2 2\r\n", 3, triangle_blocks},
    {{"plus_signs"}, "+3 +2 +2 +5 +3 +1 2 1 5 3 2 2 +1 +1 +2 +2", 3, triangle_blocks},
    {{"leading_zeros"}, "003 02 0002 05 3 0001 2 1 5 3 2 2 1 1 02 00002", 3, triangle_blocks},
    {{"signed_zeros_are_empty_counts"}, "3 -0 +0 00", 3, {{}, {}, {}}},
    {{"negative_count_reads_as_zero"},
     "3 -4 2 1 5 3 2 2 1 1 2 2",
     3,
     {{}, {{1, 5}, {3, 2}}, {{1, 1}, {2, 2}}}},
    {{"least_count_reads_as_zero"}, "2 -2147483648 1 1 7", 2, {{}, {{1, 7}}}},
    {{"numbers_after_the_last_block"}, triangle + "4 1 2 3\n", 3, triangle_blocks},
    {{"text_after_the_last_block"}, triangle + "not a number; \x01\xff\n", 3, triangle_blocks},
    {{"huge_number_after_the_last_block"}, triangle + "99999999999", 3, triangle_blocks},
    {{"text_glued_to_the_last_number"}, "1 1 1 7.5abc", 1, {{{1, 7}}}},
    {{"duplicate_pair_gives_two_records"}, "2 2 2 7 2 7 1 1 7", 2, {{{2, 7}, {2, 7}}, {{1, 7}}}},
    {{"self_pair_is_stored"}, "1 2 1 4 1 -4", 1, {{{1, 4}, {1, -4}}}},
    {{"empty_lists"}, "3 0 0 0", 3, {{}, {}, {}}},
    {{"extreme_weights"},
     "2 2 2 -2147483648 2 2147483647 0",
     2,
     {{{2, INT32_MIN}, {2, INT32_MAX}}, {}}},
    {{"zero_nodes"}, "0", 0, {}},
    {{"zero_nodes_then_text"}, "0 x y", 0, {}},
    {{"negative_node_count_is_kept"}, "-5 1 2 3", -5, {}},
    {{"least_node_count_is_kept"}, "-2147483648", INT32_MIN, {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, GrafFormat, ::testing::ValuesIn(format_cases), row_name());

TEST_F(GrafRead, NegativeNodeCountSetsTopToNPlusOne) {
    auto g = load("-5 1 2 3");
    EXPECT_EQ(got, -5);
    // The numbers after -5 are not read as pairs, so top is -5 + 1 and no slot is claimed.
    EXPECT_EQ(g->top, -4);
}

TEST_F(GrafRead, MostNodesWithoutPairs) {
    std::string text = std::to_string(graf::max_nodes);
    for (std::int32_t i = 0; i < graf::max_nodes; ++i) text += " 0";
    auto g = load(text);
    EXPECT_EQ(said(g->error()), "");
    EXPECT_EQ(got, graf::max_nodes);
    // Each list is empty here, so all heads are 0 and top is 10000, right after them.
    expect_layout(*g, graf::max_nodes, blocks(graf::max_nodes));
}

// ---------------------------------------------------------------------------
// Refusals: one message, naming the place and what stands there.

struct error_case : row {
    std::string text;
    // As said() gives it: line, column, what was expected there, and what was found.
    std::string error;
};

class GrafError : public ::testing::TestWithParam<error_case>, protected loader {};

// Besides the message, each row checks that a refusal returns 0 and that nothing of the pairs
// before it remains.
TEST_P(GrafError, RefusesWithThePlaceAndLeavesAnEmptyGraph) {
    const error_case& c = GetParam();
    auto g = load(c.text);
    EXPECT_EQ(said(g->error()), c.error);
    EXPECT_EQ(got, 0);
    expect_empty(*g);
}

// Node 1 takes 33332 pairs, leaving one slot: no room for node 2's pair.
std::string no_room_for_node_2() {
    // Slot 0, two heads and 33332 records end at slot 99998, so top is 99999 and room() is 1 / 3
    // == 0.
    std::string text = "2\n33332";
    for (int j = 0; j < 33332; ++j) text += " 2 1";
    return text + "\n1 1 5\n";
}

// One pair more than the table holds at the node limit; one block a line.
std::string one_pair_too_many() {
    std::string text = std::to_string(graf::max_nodes) + "\n";
    // These 9998 nodes take 29994 pairs, which puts top at 99982. The 18 slots left hold 6
    // records, and the last node asks for 7.
    for (std::int32_t i = 1; i < graf::max_nodes; ++i) text += "3 1 0 1 0 1 0\n";
    text += "7";
    for (int j = 0; j < 7; ++j) text += " 1 0";
    return text + "\n";
}

// Node 1's one pair names node max_nodes + 1, the first number past the
// driver's tables, and is followed by its weight and every other block.
std::string target_past_the_node_limit() {
    std::string text =
        std::to_string(graf::max_nodes) + "\n1 " + std::to_string(graf::max_nodes + 1) + " 5\n";
    // The other blocks are well formed, so the target is the one thing in the file to refuse.
    for (std::int32_t i = 2; i <= graf::max_nodes; ++i) text += "0\n";
    return text;
}

// A tab counts as one column and CR LF as one line end; at the end of the file the place is just
// after the last byte. A token is shown as written: +010000 keeps its sign and zeros, and a word
// stands in quotes while a number does not. In "3.0" the number ends before the point, so ".0" is
// what stands where node 1's count should. The last row cuts " 2 2" and the line end off the
// triangle, which leaves node 3 one pair short, with the end at column 6.
const std::vector<error_case> error_cases = {
    {{"empty_file"}, "", ":1:1: expected a node count, found end of file"},
    {{"only_whitespace"}, " \n\t ", ":2:3: expected a node count, found end of file"},
    {{"word_for_node_count"}, "three", ":1:1: expected a node count, found 'three'"},
    {{"sign_alone"}, "- 3", ":1:1: expected a node count, found '-'"},
    {{"node_count_out_of_range"},
     "2147483648",
     ":1:1: expected a node count, found 2147483648 (outside the 32-bit signed "
     "range)"},
    {{"too_many_nodes"}, "10000 0", ":1:1: expected a node count of at most 9999, found 10000"},
    {{"too_many_nodes_written_long"},
     "\n  +010000",
     ":2:3: expected a node count of at most 9999, found +010000"},
    {{"decimal_point_after_node_count"},
     "3.0",
     ":1:2: expected an edge count for node 1, found '.0'"},
    {{"count_missing"},
     "3\n2 2 5 3 1\n",
     ":3:1: expected an edge count for node 2, found end of file"},
    {{"count_not_a_number"}, "2 0 x", ":1:5: expected an edge count for node 2, found 'x'"},
    {{"count_out_of_range"},
     "1 -2147483649",
     ":1:3: expected an edge count for node 1, found -2147483649 (outside the "
     "32-bit signed range)"},
    {{"count_beyond_the_table"},
     "2 50000 1 1",
     ":1:3: expected an edge count of at most 33332 for node 1 (room left in the "
     "table), found 50000"},
    {{"largest_count"},
     "1\t2147483647",
     ":1:3: expected an edge count of at most 33332 for node 1 (room left in the "
     "table), found 2147483647"},
    {{"count_beyond_the_room_left"},
     no_room_for_node_2(),
     ":3:1: expected an edge count of at most 0 for node 2 (room left in the "
     "table), found 1"},
    {{"one_pair_too_many_at_the_node_limit"},
     one_pair_too_many(),
     ":10000:1: expected an edge count of at most 6 for node 9999 (room left in "
     "the table), found 7"},
    {{"target_above_n"}, "3\n0\n1 7 1", ":3:3: expected a target in 1..3 for node 2, found 7"},
    {{"target_n_plus_one"},
     "3\n1 4 7\n0\n0\n",
     ":2:3: expected a target in 1..3 for node 1, found 4"},
    {{"target_n_plus_one_at_the_node_limit"},
     target_past_the_node_limit(),
     ":2:3: expected a target in 1..9999 for node 1, found 10000"},
    {{"target_zero"}, "2 1 0 5", ":1:5: expected a target in 1..2 for node 1, found 0"},
    {{"target_negative"}, "2 1 -1 5", ":1:5: expected a target in 1..2 for node 1, found -1"},
    {{"target_missing"}, "2 1", ":1:4: expected a target in 1..2 for node 1, found end of file"},
    {{"target_not_a_number"}, "2 1 a 5", ":1:5: expected a target in 1..2 for node 1, found 'a'"},
    {{"target_out_of_range"},
     "2 1 4294967297 5",
     ":1:5: expected a target in 1..2 for node 1, found 4294967297 (outside the "
     "32-bit signed range)"},
    {{"weight_missing"}, "2 1 2", ":1:6: expected a weight for node 1, found end of file"},
    {{"weight_missing_after_crlf"},
     "2\r\n1 2\r\n",
     ":3:1: expected a weight for node 1, found end of file"},
    {{"weight_not_a_number"}, "1 1 1 .5", ":1:7: expected a weight for node 1, found '.5'"},
    {{"weight_out_of_range"},
     "2 0 1 1 2147483648",
     ":1:9: expected a weight for node 2, found 2147483648 (outside the 32-bit "
     "signed range)"},
    {{"block_cut_short_in_the_last_node"},
     triangle.substr(0, triangle.size() - 5),
     ":4:6: expected a target in 1..3 for node 3, found end of file"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, GrafError, ::testing::ValuesIn(error_cases), row_name());

// ---------------------------------------------------------------------------
// valid() sees every way the triangle's table can be broken.

struct damage_case : row {
    // Breaks a loaded triangle in one way. A plain function pointer is enough, as the lambdas
    // below capture nothing.
    void (*spoil)(graf&);
};

class GrafValid : public ::testing::TestWithParam<damage_case>, protected loader {};

TEST_P(GrafValid, CatchesTheDamage) {
    auto g = load(triangle);
    // Without this a table that was wrong from the start would pass for damage found.
    ASSERT_TRUE(g->valid());
    GetParam().spoil(*g);
    EXPECT_FALSE(g->valid());
}

// The sound table has heads 7, 13, 19, records from slot 4 in steps of three, and top 22. Head 14
// is off by one slot from node 2's records at 10 and 13; head 22 lies past the last record at 19.
// With head 1 emptied, node 2's list is expected to reach down to slot 4, but the link at 12 is 0
// where 7 should stand. A top of 25 passes the check on multiples of three and fails because the
// lists end at 22; 23 fails that first check.
const std::vector<damage_case> damage_cases = {
    {{"slot_0_written"}, [](graf& g) { g.tab[0] = 1; }},
    {{"head_off_a_record"}, [](graf& g) { g.tab[2] = 14; }},
    {{"head_past_top"}, [](graf& g) { g.tab[3] = 22; }},
    {{"head_emptied"}, [](graf& g) { g.tab[1] = 0; }},
    {{"heads_swapped"}, [](graf& g) { std::swap(g.tab[1], g.tab[2]); }},
    {{"link_skips_a_record"}, [](graf& g) { g.tab[9] = 0; }},
    {{"last_link_not_0"}, [](graf& g) { g.tab[6] = 4; }},
    {{"link_into_another_list"}, [](graf& g) { g.tab[15] = 4; }},
    {{"target_0"}, [](graf& g) { g.tab[4] = 0; }},
    {{"target_above_n"}, [](graf& g) { g.tab[19] = 4; }},
    {{"top_short"}, [](graf& g) { g.top = 19; }},
    {{"top_long"}, [](graf& g) { g.top = 25; }},
    {{"top_off_a_record"}, [](graf& g) { g.top = 23; }},
    {{"slot_past_top_written"}, [](graf& g) { g.tab[graf::size - 1] = 7; }},
    {{"n_above_the_limit"}, [](graf& g) { g.n = graf::max_nodes + 1; }},
    {{"negative_n_with_top_not_n_plus_1"},
     [](graf& g) {
         // With n at -2 top must be -1, so the 1 that suits an empty graph is wrong here.
         g.n = -2;
         g.top = 1;
     }},
};

INSTANTIATE_TEST_SUITE_P(Damage, GrafValid, ::testing::ValuesIn(damage_cases), row_name());

// Before any read n is 0 and top is 1, which valid() takes as a graph without nodes as long as the
// table is zero throughout.
TEST_F(GrafRead, NewStoreIsValid) { EXPECT_TRUE(std::make_unique<graf>("x")->valid()); }

} // namespace
