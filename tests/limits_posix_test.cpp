// SPDX-License-Identifier: MIT
// The programs at the limits a shell can set (sh's ulimit) and on input
// that never ends: a small stack, a bounded address space, a number that
// goes on for good, and more piped input than mstcli keeps a copy of.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "row.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(MSTLIST) || !defined(KOLEJKA)
#error "MSTCLI, MSTLIST and KOLEJKA must name the built programs"
#endif

using namespace mst::test;

namespace {

// Runs argv in dir through sh with `limits` set first (e.g. "ulimit -s 32";
// empty: none), standard input from the null device.
result limited(const std::string& limits, const std::vector<std::string>& argv,
               const std::string& dir) {
    launch l;
    l.prefix = {"/bin/sh", "-c", limits + (limits.empty() ? "" : " && ") + "exec \"$0\" \"$@\""};
    l.argv = argv;
    l.dir = dir;
    return run(l);
}

// ---------------------------------------------------------------------------
// A 32 KiB stack: nothing large lives on it, in any program or path.

struct stack_case : row {
    std::vector<std::string> argv; // the program's path first
};

class LimitsStack : public testing::TestWithParam<stack_case> {};

TEST_P(LimitsStack, RunsAsWithoutALimit) {
    tempdir dir;
    dir.write("g.txt", triangle);
    dir.write("DROZ1.DAT", triangle);
    dir.write("short.txt", "2\n1 2");
    dir.write("oneway.txt", "3\n2 2 5 3 1\n1 3 2\n0\nx\n");
    const result free = limited("", GetParam().argv, dir.path());
    ASSERT_LT(free.status, 128) << free.err;
    const result small = limited("ulimit -s 32", GetParam().argv, dir.path());
    EXPECT_EQ(small.out, free.out);
    EXPECT_EQ(small.err, free.err);
    EXPECT_EQ(small.status, free.status);
}

const stack_case stack_cases[] = {
    {{"mstcli"}, {MSTCLI, "g.txt"}},
    {{"mstcli_refusal"}, {MSTCLI, "short.txt"}},
    {{"mstcli_notes"}, {MSTCLI, "--edges", "oneway.txt"}},
    {{"mstcli_dot"}, {MSTCLI, "--dot", "g.txt"}},
    {{"mstcli_trace"}, {MSTCLI, "--trace", "g.txt"}},
    {{"mstcli_unbounded"}, {MSTCLI, "--unbounded", "--edges", "g.txt"}},
    {{"mstcli_usage_error"}, {MSTCLI, "--frobnicate"}},
    {{"mstlist"}, {MSTLIST}},
    {{"kolejka"}, {KOLEJKA}},
};

INSTANTIATE_TEST_SUITE_P(Programs, LimitsStack, testing::ValuesIn(stack_cases), row_name());

// ---------------------------------------------------------------------------
// Piped input

// `yes 0 | tr -d '\n' | mstcli -`: a number of zeros that never ends, and
// stays in range, is refused where it starts, and the run ends.
TEST(LimitsPipe, EndlessNumberIsRefused) {
    launch l;
    l.prefix = {"/bin/sh", "-c", "yes 0 | tr -d '\\n' | \"$0\" -"};
    l.argv = {MSTCLI};
    const result r = run(l);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, "mstcli: -:1:1: expected a node count, found 000000000000000000000000... "
                     "(longer than 64 characters)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// Three pairs under one end only, the first at 2:3, then `blanks` MiB of
// blanks before the last count: mstcli keeps a copy of piped input up to
// 256 MiB to find the place again. Within that bound the copy takes no more
// memory than it holds and a buffer, so that it fits an address space of
// 24 MiB more; past it the note has no place, and points at none.
struct copy_case : row {
    int blanks; // MiB
    std::string said;
};

class LimitsPipeCopy : public testing::TestWithParam<copy_case> {};

TEST_P(LimitsPipeCopy, KeepsToItsBound) {
    const std::string fill = "head -c " + std::to_string(GetParam().blanks) + "M /dev/zero";
    launch l;
    l.prefix = {"/bin/sh", "-c",
                "ulimit -v " + std::to_string((256 + 24) * 1024) +
                    " && { printf '3\\n2 2 5 3 1\\n1 3 2\\n'; " + fill +
                    " | tr '\\0' ' '; printf '0\\n'; } | \"$0\" -"};
    l.argv = {MSTCLI};
    const result r = run(l);
    EXPECT_EQ(r.err, GetParam().said);
    EXPECT_EQ(r.out, mstcli_line("6"));
    EXPECT_EQ(r.status, 0);
}

const copy_case copy_cases[] = {
    {{"within"},
     250,
     "mstcli: -:2:3: note: 3 pairs are listed under one end only, the first here; each is "
     "followed only from the node that lists it\n"},
    {{"past"},
     257,
     "mstcli: -: note: 3 pairs are listed under one end only; each is followed only from the "
     "node that lists it\n"},
};

INSTANTIATE_TEST_SUITE_P(Mstcli, LimitsPipeCopy, testing::ValuesIn(copy_cases), row_name());

} // namespace
