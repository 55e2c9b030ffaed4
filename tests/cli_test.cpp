// SPDX-License-Identifier: MIT
// The command line the three programs share: --help and --version, and the
// check that their output reached its reader.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_test.h"
#include "row.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(MSTLIST) || !defined(KOLEJKA)
#error "MSTCLI, MSTLIST and KOLEJKA must name the built programs"
#endif

using namespace mst::test;

namespace mst::test {

// ---------------------------------------------------------------------------
// --help and --version

enum class answer { help, version };

// The name in the inner braces belongs to row. The path and the title are kept apart because the
// path starts the program, while the title is what its output must call it, wherever it was built.
struct option_case : row {
    std::string program; // the path of the built program
    std::string title;   // the name it goes by
    // Without the program's path, which run_in_folder() puts in front.
    std::vector<std::string> args;
    answer what;
};

class GnuOption : public ::testing::TestWithParam<option_case> {};

// Status and standard error are checked for both answers alike; only the check of the text depends
// on the case. EXPECT_ checks let a failing run report all its differences at once.
TEST_P(GnuOption, AnswersOnStandardOutputWithStatus0) {
    const option_case& c = GetParam();
    const result r = run_in_folder(c.program, c.args);
    if (c.what == answer::version) {
        // The literals around MST_VERSION are joined at compile time, so the macro has to be a
        // string literal. The whole output is compared: one extra line fails.
        EXPECT_EQ(r.out, c.title + " (mst) " MST_VERSION "\n");
    } else {
        // The usage line first, then every option the program takes.
        EXPECT_EQ(r.out.rfind("Usage: " + c.title + " [OPTION]", 0), 0u) << r.out;
        // Found anywhere in the text, so the help can be reworded or reordered without touching
        // this test.
        for (const char* option : {"--help", "--version"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        EXPECT_NE(r.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(r.out.back(), '\n');
    }
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Where a row has more than one argument, the rest must not change the answer: "--version --help"
// gives the version alone, and an option is still found after "x" or "-x".
const std::vector<option_case> option_cases = {
    {{"mstcli_help"}, MSTCLI, "mstcli", {"--help"}, answer::help},
    {{"mstcli_version"}, MSTCLI, "mstcli", {"--version"}, answer::version},
    {{"mstcli_help_before_a_file"}, MSTCLI, "mstcli", {"--help", "g.txt"}, answer::help},
    {{"mstcli_first_option_wins"}, MSTCLI, "mstcli", {"--version", "--help"}, answer::version},
    {{"mstlist_help"}, MSTLIST, "mstlist", {"--help"}, answer::help},
    {{"mstlist_version"}, MSTLIST, "mstlist", {"--version"}, answer::version},
    {{"mstlist_help_among_ignored_arguments"}, MSTLIST, "mstlist", {"x", "--help"}, answer::help},
    {{"kolejka_help"}, KOLEJKA, "kolejka", {"--help"}, answer::help},
    {{"kolejka_version"}, KOLEJKA, "kolejka", {"--version"}, answer::version},
    {{"kolejka_version_among_ignored_arguments"},
     KOLEJKA,
     "kolejka",
     {"-x", "--version"},
     answer::version},
};

INSTANTIATE_TEST_SUITE_P(Programs, GnuOption, ::testing::ValuesIn(option_cases), row_name());

// After "--" the two programs without operands ignore --help like any other
// argument and do their work.
TEST(GnuOption, IgnoredAfterDoubleDash) {
    // The folder's DROZ1.DAT holds the triangle, hence three nodes. rfind() with position 0 can
    // match only at the very start, so 0 means "begins with" and the rest of the output is left
    // open.
    const result list = run_in_folder(MSTLIST, {"--", "--help"});
    EXPECT_EQ(list.out.rfind("Nodes: 3\n", 0), 0u);
    EXPECT_EQ(list.status, 0);
    const result queue = run_in_folder(KOLEJKA, {"--", "--version"});
    // Compared whole, down to the blank before the line feed.
    EXPECT_EQ(queue.out, "| 1 | 2 | 3 | 4 | 0 | \n");
    EXPECT_EQ(queue.status, 0);
}

// ---------------------------------------------------------------------------
// A usage error is one line, whatever bytes the argument it names holds.

struct usage_case : row {
    std::vector<std::string> args;
    // All of standard error, with its final line feed.
    std::string err;
};

class UsageError : public ::testing::TestWithParam<usage_case> {};

// Status 1 sets a usage error apart from a failed write, which ends with 2.
TEST_P(UsageError, IsOneLine) {
    const result r = run_in_folder(MSTCLI, GetParam().args);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

// An argument with a line feed is expected as adjacent shell words: 'a'$'\n''b' pastes back into a
// shell as a, line feed, b. In the C++ literal "\\n" is a backslash and an n, so no raw line feed
// is expected inside the message; one would let "mstcli: fake" stand as a line of its own. An
// argument with a single quote is put in double quotes instead.
const usage_case usage_cases[] = {
    {{"unknown_option_with_a_line_feed"},
     {"--foo\nmstcli: fake", "g.txt"},
     "mstcli: unknown option '--foo'$'\\n''mstcli: fake' (try mstcli --help)\n"},
    {{"start_key_with_a_line_feed"},
     {"--start-key", "5\nmstcli: fake", "g.txt"},
     "mstcli: invalid start key '5'$'\\n''mstcli: fake' (try mstcli --help)\n"},
    {{"start_key_with_a_single_quote"},
     {"--start-key=it's", "g.txt"},
     "mstcli: invalid start key \"it's\" (try mstcli --help)\n"},
    {{"format_with_a_line_feed"},
     {"--format=a\nb", "g.txt"},
     "mstcli: invalid format 'a'$'\\n''b' (try mstcli --help)\n"},
    {{"format_as_two_words_with_a_line_feed"},
     {"--format", "a\nb", "g.txt"},
     "mstcli: invalid format 'a'$'\\n''b' (try mstcli --help)\n"},
    {{"format_with_a_single_quote"},
     {"--format=it's", "g.txt"},
     "mstcli: invalid format \"it's\" (try mstcli --help)\n"},
    // The word of --trace=WHAT that is wrong, quoted alone.
    {{"trace_with_a_line_feed"},
     {"--trace=heap,a\nb", "g.txt"},
     "mstcli: invalid trace 'a'$'\\n''b' (try mstcli --help)\n"},
    {{"trace_with_a_single_quote"},
     {"--trace=it's", "g.txt"},
     "mstcli: invalid trace \"it's\" (try mstcli --help)\n"},
};

INSTANTIATE_TEST_SUITE_P(Mstcli, UsageError, ::testing::ValuesIn(usage_cases), row_name());

// ---------------------------------------------------------------------------
// Output that could not be written: one line on standard error, status 2.
// (A full device and a broken pipe: cli_posix_test.cpp.)

const std::vector<write_case> write_cases = {
    {{"mstcli"}, MSTCLI, "mstcli", {"g.txt"}},
    {{"mstcli_edges"}, MSTCLI, "mstcli", {"--edges", "g.txt"}},
    {{"mstcli_dot"}, MSTCLI, "mstcli", {"--dot", "g.txt"}},
    {{"mstcli_help"}, MSTCLI, "mstcli", {"--help"}},
    {{"mstcli_version"}, MSTCLI, "mstcli", {"--version"}},
    {{"mstlist"}, MSTLIST, "mstlist", {}},
    {{"mstlist_help"}, MSTLIST, "mstlist", {"--help"}},
    {{"kolejka"}, KOLEJKA, "kolejka", {}},
    {{"kolejka_version"}, KOLEJKA, "kolejka", {"--version"}},
};

// The message must be the same whatever was to be written, a result, the help or the version, and
// must carry the title, not the path.
TEST_P(WriteError, ClosedOutputIsReported) {
    const write_case& c = GetParam();
    const result r = run_in_folder(c.program, c.args, sink::closed);
    EXPECT_EQ(r.err, c.title + ": write error: Bad file descriptor\n");
    EXPECT_EQ(r.status, 2);
}

// An instantiation covers every TEST_P of its suite linked into the program, so these rows also
// drive the WriteError tests of cli_posix_test.cpp. For that the fixture has to be one type in
// both files, which is why it sits in a named namespace in cli_test.h.
INSTANTIATE_TEST_SUITE_P(Programs, WriteError, ::testing::ValuesIn(write_cases), row_name());

} // namespace mst::test
