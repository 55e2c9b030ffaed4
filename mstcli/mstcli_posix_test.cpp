// SPDX-License-Identifier: MIT
// mstcli runs that need POSIX: pipes and named pipes given as file names
// and a stack limit, through sh, an unprivileged user through setpriv, and
// a terminal that is hung up.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "pty_child.h"
#include "row.h"
#include "run.h"
#include "unprivileged.h"

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;
const std::string triangle_line = mstcli_line("3");

class mstcli_runner {
protected:
    tempdir dir;
};

// A run that printed the triangle's total and nothing else.
void expect_triangle(const result& r) {
    EXPECT_EQ(r.out, triangle_line);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// mstcli only reads its file, so a pipe serves as well as a stored file:
// `gen | mstcli /dev/stdin`. A hang ends in SIGKILL (status 137).
struct pipe_case : row {
    std::string script; // $0: mstcli, $1: the graph's text, $2: a free path
    std::string err;    // empty: prints the triangle's total
};

class MstcliPipe : public ::testing::TestWithParam<pipe_case>, protected mstcli_runner {};

TEST_P(MstcliPipe, ReadsAPipeNoFurtherThanItMust) {
    const pipe_case& c = GetParam();
    launch l;
    l.prefix = {"sh", "-c", c.script};
    l.argv = {prog, triangle, dir.path() + "/pipe"};
    const result r = run(l);
    if (c.err.empty()) {
        expect_triangle(r);
    } else {
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 2);
    }
}

const pipe_case pipe_cases[] = {
    {{"standard_input_from_a_pipe"}, "printf %s \"$1\" | timeout -s KILL 20 \"$0\" /dev/stdin", ""},
    {{"named_pipe"},
     "mkfifo \"$2\" && { printf %s \"$1\" >\"$2\" & timeout -s KILL 20 \"$0\" \"$2\"; }",
     ""},
    // A number that never ends is refused once it is out of range, not read
    // to its end.
    {{"endless_number"},
     "yes 1 | tr -d '\\n' | timeout -s KILL 20 \"$0\" /dev/stdin",
     "mstcli: /dev/stdin:1:1: expected a node count, found 111111111111111111111111... "
     "(outside the 32-bit signed range)\n"},
    // A file that opens but whose read fails: the failure is named, not
    // taken for the end of the file.
    {{"read_error"},
     "exec \"$0\" /proc/self/mem",
     "mstcli: /proc/self/mem:1:1: expected a node count, found a read error (Input/output "
     "error)\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliPipe, ::testing::ValuesIn(pipe_cases), row_name());

// File names that Windows forbids are quoted as GNU tools quote them.
struct name_case : row {
    std::string file;  // relative to the working directory
    std::string shown; // the name as the line shows it
};

class MstcliName : public ::testing::TestWithParam<name_case>, protected mstcli_runner {};

TEST_P(MstcliName, IsQuotedInTheLine) {
    const name_case& c = GetParam();
    launch l;
    l.argv = {prog, c.file};
    l.dir = dir.path();
    dir.write(c.file, "2\n1 2");
    const result r = run(l);
    EXPECT_EQ(r.err,
              "mstcli: " + c.shown + ":2:4: expected a weight for node 1, found end of file\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

const std::vector<name_case> name_cases = {
    {{"line_feed"}, "bad\ngraph", "'bad'$'\\n''graph'"},
    {{"tab_and_high_bytes"}, "\tgraf\xb1", "''$'\\t''graf'$'\\261'"},
    {{"colon"}, "a:1:1", "'a:1:1'"},
};

INSTANTIATE_TEST_SUITE_P(Names, MstcliName, ::testing::ValuesIn(name_cases), row_name());

// The store is bigger than this stack limit: it must not live on the stack.
TEST(MstcliPosix, RunsUnderASmallStackLimit) {
    tempdir dir;
    launch l;
    l.prefix = {"/bin/sh", "-c", "ulimit -s 450 && exec \"$0\" \"$@\""};
    l.argv = {prog, dir.write("g.txt", triangle)};
    expect_triangle(run(l));
}

// Root reads a file whatever its mode, so the run drops to an unprivileged
// user when the tests run as root.
TEST(MstcliPosix, UnreadableFileIsRefused) {
    tempdir dir;
    const std::string path = dir.write("g.txt", triangle);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    launch l;
    l.argv = {prog, path};
    unprivileged(l, dir);
    const result r = run(l);
    EXPECT_EQ(r.err, "mstcli: " + path + ": Permission denied\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// A terminal closed while mstcli reads it: the read fails, and the failure
// is named where the line's end was expected, not taken for the end. Ctrl-D
// hands over "0 1 2" without its line feed; the next read is the one that
// fails. SIGHUP is ignored so that the run goes on to the read.
TEST(MstcliPosix, ReadErrorFromAHungUpTerminal) {
    tempdir dir;
    const std::string err = dir.path() + "/err";
    pty_child t({"/bin/sh", "-c", "trap '' HUP; exec \"$0\" --format=edges - 2>\"$1\"", prog, err});
    t.send("0 1 2\x04");
    ASSERT_TRUE(t.wait_reading()) << t.out();
    t.hang_up();
    ASSERT_TRUE(t.wait());
    EXPECT_EQ(slurp(err), "mstcli: -:1:6: expected the end of the line, found a read error "
                          "(Input/output error)\n");
    EXPECT_EQ(t.status(), 2);
    EXPECT_EQ(t.out(), "0 1 2");
}

} // namespace
