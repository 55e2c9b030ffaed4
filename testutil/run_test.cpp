// SPDX-License-Identifier: MIT
// The runner itself, against a program that says what it was given: the
// arguments must arrive as they were meant, however they are quoted on the
// way, and standard input must be what was asked for.
#include "row.h"
#include "run.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mst::test;

namespace {

const std::string prog = ECHO_ARGS;

std::string echoed(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += "[" + a + "]\n";
    return s;
}

struct args_case : row {
    std::vector<std::string> args;
};

class RunArguments : public testing::TestWithParam<args_case> {};

TEST_P(RunArguments, ArriveAsGiven) {
    launch l;
    l.argv = {prog};
    l.argv.insert(l.argv.end(), GetParam().args.begin(), GetParam().args.end());
    const result r = run(l);
    EXPECT_EQ(r.out, echoed(GetParam().args));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, static_cast<int>(GetParam().args.size()));
}

const args_case args_cases[] = {
    {{"none"}, {}},
    {{"plain"}, {"a", "bc", "-x", "--help"}},
    {{"empty"}, {"", "a", ""}},
    {{"blanks"}, {"a b", " lead", "trail ", "\ttab", "line\nbreak", " "}},
    {{"quotes"}, {"\"", "a\"b", "\"\"", "\"quoted\""}},
    {{"backslashes"}, {"\\", "a\\b", "a\\\\b", "end\\", "end\\\\", "c:\\dir with blank\\"}},
    {{"backslashes_before_quotes"}, {"a\\\"b", "a\\\\\"b", "\\\"", "\\\\\"\\\\"}},
    {{"shell_characters"},
     {"$HOME", "%PATH%", "a&b", "a|b", "<x>", "^", "*", "?", ";", "`id`", "'single'", "!"}},
    {{"eight_bit_bytes"}, {"\xb1\xb3"}},
};

INSTANTIATE_TEST_SUITE_P(Run, RunArguments, testing::ValuesIn(args_cases), row_name());

struct input_case : row {
    stdin_kind kind;
    const char* bytes; // the file's or the pipe's; no file: the null device
    std::string err;   // what the program read, as it reports it
};

class RunStandardInput : public testing::TestWithParam<input_case> {};

TEST_P(RunStandardInput, IsWhatWasAskedFor) {
    const input_case& c = GetParam();
    tempdir dir;
    launch l;
    l.argv = {prog, "cat"};
    l.in = c.kind;
    if (c.bytes != nullptr)
        l.input = c.kind == stdin_kind::file ? dir.write("in", c.bytes) : c.bytes;
    const result r = run(l);
    EXPECT_EQ(r.out, "[cat]\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.timed_out);
}

const input_case input_cases[] = {
    {{"null_device"}, stdin_kind::file, nullptr, "<end>"},
    {{"file"}, stdin_kind::file, "abc def", "abc def<end>"},
    {{"empty_file"}, stdin_kind::file, "", "<end>"},
    {{"pipe"}, stdin_kind::pipe, "xyz", "xyz<end>"},
    {{"empty_pipe"}, stdin_kind::pipe, "", "<end>"},
    {{"closed"}, stdin_kind::closed, nullptr, "<error>"},
};

INSTANTIATE_TEST_SUITE_P(Run, RunStandardInput, testing::ValuesIn(input_cases), row_name());

// The end-to-end tests rely on the limit to turn a program that waits for
// input that never comes into a failure instead of a stalled run.
TEST(Run, ProgramPastItsLimitIsKilled) {
    launch l;
    l.argv = {prog, "cat"};
    l.in = stdin_kind::idle_pipe;
    l.limit = std::chrono::seconds(2);
    const result r = run(l);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.status, -1);
}

// Lines end as the platform's text mode ends them; by default they are
// handed back with LF, on request as written.
TEST(Run, RawOutputKeepsThePlatformsLineEnds) {
    launch l;
    l.argv = {prog, "a", "b"};
    l.raw = true;
    const result r = run(l);
    EXPECT_EQ(r.out, native_lines("[a]\n[b]\n"));
    l.raw = false;
    EXPECT_EQ(run(l).out, "[a]\n[b]\n");
}

} // namespace
