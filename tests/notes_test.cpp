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

const std::string after = "note: text after the last node's block is ignored";
const std::string one = "note: 1 pair is listed under one end only; it is followed only from "
                        "the node that lists it";
std::string some(int n) {
    return "note: " + std::to_string(n) +
           " pairs are listed under one end only, the first here; each is followed only from "
           "the node that lists it";
}

struct notes_case : row {
    std::string file;
    // The notes on the file, each "PLACE: NOTE" after "PROGRAM: DROZ1.DAT:".
    std::vector<std::string> notes;
    int kept = 0; // nodes that kept the start key
};

std::string said(const std::string& program, const notes_case& c, std::int64_t key) {
    std::string s;
    for (const std::string& n : c.notes)
        s.append(program).append(": DROZ1.DAT:").append(n).append("\n");
    return s + kept_note(program, c.kept, key);
}

class Notes : public testing::TestWithParam<notes_case> {};

TEST_P(Notes, BothProgramsNoteTheSame) {
    const notes_case& c = GetParam();
    tempdir dir;
    dir.write("DROZ1.DAT", c.file);
    const result cli = run_args({MSTCLI, "DROZ1.DAT"}, dir.path());
    EXPECT_EQ(cli.err, said("mstcli", c, 1000));
    EXPECT_EQ(cli.status, 0);
    const result list = run_args({MSTLIST}, dir.path());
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
        args.insert(args.begin(), MSTCLI);
        args.emplace_back("DROZ1.DAT");
        EXPECT_EQ(run_args(args, dir.path()).err, cli.err) << testing::PrintToString(options);
    }
    notes_case without_kept = c;
    without_kept.kept = 0;
    for (const bool unbounded : {false, true}) {
        std::vector<std::string> args = {MSTCLI, "--dot", "DROZ1.DAT"};
        if (unbounded) args.insert(args.begin() + 1, "--unbounded");
        EXPECT_EQ(run_args(args, dir.path()).err, said("mstcli", without_kept, 0)) << unbounded;
    }
}

const std::vector<notes_case> notes_cases = {
    {{"none"}, triangle, {}},
    {{"blank_space_after"}, triangle + " \t\r\n\v\f\n\n", {}},
    {{"dos_end_mark"}, triangle + "\x1a", {}},
    {{"dos_end_mark_not_last"}, triangle + "\x1a\n", {"5:1: " + after}},
    {{"numbers_after"}, triangle + "\n  7 8\n", {"6:3: " + after}},
    {{"word_after"}, triangle + "end", {"5:1: " + after}},
    // A count written one too small: the block's last pair is left over.
    {{"count_too_small"}, "3\n2 2 5 3 1\n2 1 5 3 2\n1 1 1 2 2\n", {"4:7: " + after, "3:7: " + one}},
    {{"glued_to_the_last_weight"}, "2\n1 2 5\n1 1 5.0", {"3:6: " + after}},
    // Each edge written once, as many textbooks do.
    {{"each_edge_under_one_end"}, "3\n2 2 5 3 1\n1 3 2\n0\n", {"2:3: " + some(3)}},
    {{"one_pair_under_one_end"}, "3\n2 2 5 3 1\n2 1 5 3 2\n1 1 1\n", {"3:7: " + one}},
    {{"other_weight_at_the_other_end"}, "2\n1 2 5\n1 1 6\n", {"2:3: " + some(2)}},
    // One edge listed twice under node 1, once under node 2: the second is
    // left over.
    {{"twice_under_one_end"}, "2\n2 2 5 2 5\n1 1 5\n", {"2:7: " + one}},
    {{"pairs_to_their_own_node"}, "2\n3 1 3 2 4 1 3\n2 2 7 1 4\n", {}},
    // All three, in their order.
    {{"all_three"}, "3\n1 2 5\n0\n0\n4", {"5:1: " + after, "2:3: " + one}, 1},
};

INSTANTIATE_TEST_SUITE_P(Files, Notes, testing::ValuesIn(notes_cases), row_name());

// The one note the two programs word apart: after a node count of 0 with
// text after it, as when a list of edges is read as a graph file, mstcli's
// note points to its format of edges, which mstlist does not have.
TEST(NotesEmptyCount, OnlyMstcliPointsToTheEdgeFormat) {
    tempdir dir;
    dir.write("DROZ1.DAT", "0 1 5\n1 2 7\n");
    const result cli = run_args({MSTCLI, "DROZ1.DAT"}, dir.path());
    EXPECT_EQ(cli.err, "mstcli: DROZ1.DAT:1:3: note: the node count is 0, so the graph is empty "
                       "and the rest is ignored (a list of edges? try --format=edges)\n");
    EXPECT_EQ(cli.status, 0);
    const result list = run_args({MSTLIST}, dir.path());
    EXPECT_EQ(list.err, "mstlist: DROZ1.DAT:1:3: " + after + "\n");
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
    EXPECT_EQ(r.err, native_lines("mstcli: DROZ1.DAT:4:1: " + after +
                                  "\nmstcli: DROZ1.DAT:2:3: " + one + "\n"));
    l.argv = {MSTLIST};
    EXPECT_EQ(run(l).err, native_lines("mstlist: DROZ1.DAT:4:1: " + after +
                                       "\nmstlist: DROZ1.DAT:2:3: " + one + "\n"));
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
    EXPECT_EQ(r.out, "wartosc minimalnego drzewa rozpinaj\xb1"
                     "cego: 3\n");
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 0);
}

const held_case held_cases[] = {
    {{"last_block_then_a_line_feed"}, triangle, ""},
    {{"blank_space"}, triangle + "  \n\n", ""},
    {{"text"}, triangle + "9 9\n", "mstcli: -:5:1: " + after + "\n"},
    {{"one_way_pair"}, "3\n2 2 5 3 1\n3 1 5 3 2 3 9\n2 1 1 2 2\n", "mstcli: -:3:11: " + one + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Mstcli, NotesHeldPipe, testing::ValuesIn(held_cases), row_name());

} // namespace
