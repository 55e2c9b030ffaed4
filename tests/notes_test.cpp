// SPDX-License-Identifier: MIT
// The notes on likely mistakes in a graph file, through both graph programs:
// the same notes in the same order, each program's name before them, its
// own start-key note after them.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "row.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(MSTLIST)
#error "MSTCLI and MSTLIST must name the built programs"
#endif

using namespace mst::test;

namespace {

// A note on DROZ1.DAT, at LINE:COL: on text after the last block, or on
// pairs listed under one end only, the first of them there.
struct file_note {
    std::string at;
    std::int64_t pairs = 0; // 0: the note on text after the last block
};

file_note after(std::string at) { return {std::move(at)}; }
file_note one_way(std::string at, std::int64_t pairs) { return {std::move(at), pairs}; }

struct notes_case : row {
    std::string file;
    std::vector<file_note> notes; // in the order written
    int kept = 0;                 // nodes that kept the start key
    int parts = 1;                // the graph's parts, pairs taken as undirected
};

std::string said(const std::string& program, const notes_case& c, std::int64_t key) {
    std::string s;
    bool one_way_pairs = false;
    for (const file_note& n : c.notes) {
        const std::string where = "DROZ1.DAT:" + n.at;
        s += n.pairs == 0 ? after_blocks_note(program, where)
                          : one_way_note(program, where, n.pairs);
        one_way_pairs = one_way_pairs || n.pairs > 0;
    }
    return s + kept_note(program, c.kept, key, c.parts, one_way_pairs);
}

class Notes : public testing::TestWithParam<notes_case> {};

TEST_P(Notes, BothProgramsNoteTheSame) {
    const notes_case& c = GetParam();
    tempdir dir;
    dir.write("DROZ1.DAT", c.file);
    const result cli = mstcli({"DROZ1.DAT"}, dir.path());
    EXPECT_EQ(cli.err, said("mstcli", c, 1000));
    EXPECT_EQ(cli.status, 0);
    const result list = run_mstlist(dir);
    EXPECT_EQ(list.err, said("mstlist", c, 2147483647));
    EXPECT_EQ(list.status, 0);
    // With every output of mstcli, on either store: the start key's not
    // with --dot, which prints no total.
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"--edges"},
                                               {"--trace"},
                                               {"--unbounded"},
                                               {"--unbounded", "--edges"},
                                               {"--unbounded", "--trace"}}) {
        std::vector<std::string> args = options;
        args.emplace_back("DROZ1.DAT");
        EXPECT_EQ(mstcli(args, dir.path()).err, cli.err) << testing::PrintToString(options);
    }
    notes_case without_kept = c;
    without_kept.kept = 0;
    for (const bool unbounded : {false, true}) {
        std::vector<std::string> args = {"--dot", "DROZ1.DAT"};
        if (unbounded) args.insert(args.begin(), "--unbounded");
        EXPECT_EQ(mstcli(args, dir.path()).err, said("mstcli", without_kept, 0)) << unbounded;
    }
}

const std::vector<notes_case> notes_cases = {
    {{"none"}, triangle, {}},
    {{"blank_space_after"}, triangle + " \t\r\n\v\f\n\n", {}},
    {{"dos_end_mark"}, triangle + "\x1a", {}},
    {{"dos_end_mark_not_last"}, triangle + "\x1a\n", {after("5:1")}},
    {{"numbers_after"}, triangle + "\n  7 8\n", {after("6:3")}},
    {{"word_after"}, triangle + "end", {after("5:1")}},
    // A count written one too small: the block's last pair is left over.
    {{"count_too_small"},
     "3\n2 2 5 3 1\n2 1 5 3 2\n1 1 1 2 2\n",
     {after("4:7"), one_way("3:7", 1)}},
    {{"glued_to_the_last_weight"}, "2\n1 2 5\n1 1 5.0", {after("3:6")}},
    // Each edge written once, as many textbooks do.
    {{"each_edge_under_one_end"}, "3\n2 2 5 3 1\n1 3 2\n0\n", {one_way("2:3", 3)}},
    {{"one_pair_under_one_end"}, "3\n2 2 5 3 1\n2 1 5 3 2\n1 1 1\n", {one_way("3:7", 1)}},
    {{"other_weight_at_the_other_end"}, "2\n1 2 5\n1 1 6\n", {one_way("2:3", 2)}},
    // One edge listed twice under node 1, once under node 2: the second is
    // left over.
    {{"twice_under_one_end"}, "2\n2 2 5 2 5\n1 1 5\n", {one_way("2:7", 1)}},
    {{"pairs_to_their_own_node"}, "2\n3 1 3 2 4 1 3\n2 2 7 1 4\n", {}},
    // All four, in their order: node 3 is a part of its own.
    {{"all_four"}, "3\n1 2 5\n0\n0\n4", {after("5:1"), one_way("2:3", 1)}, 1, 2},
    // Pairs too heavy for either start key: on a connected graph whose
    // pairs all have their match, mstcli's note points to --forest;
    // mstlist's, which has no such option, does not.
    {{"kept_on_a_connected_graph"}, "2\n1 2 2147483647\n1 1 2147483647\n", {}, 1},
    {{"kept_on_a_connected_graph_with_a_one_way_pair"},
     "2\n1 2 2147483647\n0\n",
     {one_way("2:3", 1)},
     1},
    {{"kept_on_a_graph_in_parts"}, "3\n1 2 2147483647\n1 1 2147483647\n0\n", {}, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Files, Notes, testing::ValuesIn(notes_cases), row_name());

// The one note the two programs word apart: after a node count of 0 with
// text after it, as when a list of edges is read as a graph file, mstcli's
// note points to its format of edges, which mstlist does not have.
TEST(NotesEmptyCount, OnlyMstcliPointsToTheEdgeFormat) {
    tempdir dir;
    dir.write("DROZ1.DAT", "0 1 5\n1 2 7\n");
    const result cli = run_args({MSTCLI, "DROZ1.DAT"}, dir.path());
    EXPECT_EQ(cli.err, empty_count_note("DROZ1.DAT:1:3", 0));
    EXPECT_EQ(cli.status, 0);
    const result list = run_args({MSTLIST}, dir.path());
    EXPECT_EQ(list.err, after_blocks_note("mstlist", "DROZ1.DAT:1:3"));
    EXPECT_EQ(list.status, 0);
}

// ---------------------------------------------------------------------------
// The notes come after everything the program writes on standard output
// before it ends (mstlist: before its pause), so that a stream that takes
// both holds the output whole, then the notes; and after the write error
// when that output could not be written. The file has every note on the
// file and a node that kept the start key; mstcli gets an option after the
// file too.

const std::string every_note = "3\n1 2 5\n0\n0\n4";

struct merged_case : row {
    std::string program;
    std::vector<std::string> args; // DROZ1.DAT names the file
};

class NotesOrder : public testing::TestWithParam<merged_case> {
protected:
    launch start(sink output = sink::pipe) const {
        dir.write("DROZ1.DAT", every_note);
        launch l;
        l.argv = GetParam().args;
        l.argv.insert(l.argv.begin(), GetParam().program);
        l.dir = dir.path();
        l.output = output;
        return l;
    }
    tempdir dir;
};

TEST_P(NotesOrder, ComeAfterTheOutputInAMergedStream) {
    const result apart = run(start());
    ASSERT_EQ(apart.status, 0) << apart.err;
    ASSERT_NE(apart.err, "");
    launch l = start();
    l.err_to_out = true;
    const result merged = run(l);
    // mstlist's pause prompt comes after the notes.
    std::size_t end = apart.out.size();
    if (GetParam().program == MSTLIST) end = apart.out.find('\n', apart.out.find("Suma")) + 1;
    EXPECT_EQ(merged.out, apart.out.substr(0, end) + apart.err + apart.out.substr(end));
    EXPECT_EQ(merged.status, 0);
}

TEST_P(NotesOrder, FollowTheWriteError) {
    const result apart = run(start());
    const std::string title = GetParam().program == MSTCLI ? "mstcli" : "mstlist";
    const result r = run(start(sink::closed));
    EXPECT_EQ(r.err, title + ": write error: Bad file descriptor\n" + apart.err);
    EXPECT_EQ(r.status, 2);
}

std::vector<merged_case> merged_cases() {
    std::vector<merged_case> rows = {{{"mstlist"}, MSTLIST, {}}};
    for (const char* mode : {"", "--edges", "--dot", "--trace"})
        for (const bool unbounded : {false, true}) {
            merged_case c{{"mstcli"}, MSTCLI, {}};
            if (unbounded) {
                c.name += "_unbounded";
                c.args.emplace_back("--unbounded");
            }
            if (*mode) {
                c.name += std::string("_") + (mode + 2);
                c.args.emplace_back(mode);
            }
            c.args.insert(c.args.end(), {"DROZ1.DAT", "--edges"});
            rows.push_back(c);
        }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Programs, NotesOrder, testing::ValuesIn(merged_cases()), row_name());

// On Windows the notes end in CR LF, as every line the programs write.
TEST(NotesLines, EndAsWritten) {
    tempdir dir;
    dir.write("DROZ1.DAT", "2\n1 2 5\n0\nx");
    launch l;
    l.argv = {MSTCLI, "DROZ1.DAT"};
    l.dir = dir.path();
    l.raw = true;
    const result r = run(l);
    EXPECT_EQ(r.err, native_lines(after_blocks_note("mstcli", "DROZ1.DAT:4:1") +
                                  one_way_note("mstcli", "DROZ1.DAT:2:3", 1)));
    l.argv = {MSTLIST};
    EXPECT_EQ(run(l).err, native_lines(after_blocks_note("mstlist", "DROZ1.DAT:4:1") +
                                       one_way_note("mstlist", "DROZ1.DAT:2:3", 1)));
}

// From a pipe that stays open after the last block, mstcli answers at once:
// it looks only at the bytes it has, and waits for no more.
struct held_case : row {
    std::string input;
    std::string err;
};

class NotesHeldPipe : public testing::TestWithParam<held_case> {};

TEST_P(NotesHeldPipe, AnswersWithoutWaiting) {
    launch l;
    l.argv = {MSTCLI, "-"};
    l.in = stdin_kind::idle_pipe;
    l.input = GetParam().input;
    l.limit = std::chrono::seconds(20);
    const result r = run(l);
    EXPECT_FALSE(r.timed_out) << "waited for the pipe's end";
    EXPECT_EQ(r.out, mstcli_line("3"));
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 0);
}

const held_case held_cases[] = {
    {{"last_block_then_a_line_feed"}, triangle, ""},
    {{"blank_space"}, triangle + "  \n\n", ""},
    {{"text"}, triangle + "9 9\n", after_blocks_note("mstcli", "-:5:1")},
    {{"one_way_pair"},
     "3\n2 2 5 3 1\n3 1 5 3 2 3 9\n2 1 1 2 2\n",
     one_way_note("mstcli", "-:3:11", 1)},
};

INSTANTIATE_TEST_SUITE_P(Mstcli, NotesHeldPipe, testing::ValuesIn(held_cases), row_name());

} // namespace
