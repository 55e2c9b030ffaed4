// SPDX-License-Identifier: MIT
// The built program with standard input redirected: it prints its line and
// ends, reading at most one byte and never waiting for input that cannot
// come. The runner's limit turns a wait into a failure.
#include <chrono>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

const std::string line = "| 1 | 2 | 3 | 4 | 0 | \n";

struct input_case : row {
    stdin_kind kind;
    const char* bytes; // the file's or the pipe's; no file: the null device
};

const input_case inputs[] = {
    {{"null_device"}, stdin_kind::file, nullptr},
    {{"empty_file"}, stdin_kind::file, ""},
    {{"one_byte"}, stdin_kind::file, "x"},
    {{"several_lines"}, stdin_kind::file, "abc\ndef\n"},
    {{"empty_pipe"}, stdin_kind::pipe, ""},
    {{"pipe"}, stdin_kind::pipe, "abc\ndef\n"},
    {{"closed"}, stdin_kind::closed, ""},
};

class KolejkaNoTerminal : public testing::TestWithParam<input_case> {};

TEST_P(KolejkaNoTerminal, PrintsTheLineAndEnds) {
    const input_case& c = GetParam();
    tempdir dir;
    launch l;
    l.argv = {KOLEJKA, "x"};
    l.in = c.kind;
    if (c.bytes != nullptr)
        l.input = c.kind == stdin_kind::file ? dir.write("in", c.bytes) : c.bytes;
    l.limit = std::chrono::seconds(30);
    result r = run(l);
    EXPECT_FALSE(r.timed_out) << "waited for a key";
    EXPECT_EQ(r.out, line);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaNoTerminal, testing::ValuesIn(inputs), row_name());

// The line as written: 23 bytes, and on Windows the CR of text mode before
// the line feed; the digits and bars are never translated.
TEST(KolejkaRun, LineBytesAsWritten) {
    launch l;
    l.argv = {KOLEJKA};
    l.raw = true;
    l.limit = std::chrono::seconds(30);
    result r = run(l);
    EXPECT_EQ(r.out, native_lines(line));
    EXPECT_EQ(r.status, 0);
}

} // namespace
