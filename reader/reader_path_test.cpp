// SPDX-License-Identifier: MIT
// The reader's paths (intreader::paths()) against each other: every path
// must read what the plain one reads, refuse what it refuses, at the same
// place with the same bytes, on inputs laid out so that tokens fall across
// the 64-byte blocks that the scans class and across the buffer's refills.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reader.h"
#include "reader_test.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

// What a refusal of the last token says, in one line.
std::string said(const intreader& in) {
    const seen s = what_stopped(in);
    return std::to_string(s.line) + ":" + std::to_string(s.col) + " kind " +
           std::to_string(static_cast<int>(s.kind)) + " '" + s.token + "'";
}

// Runs ops on the file at path, one letter an operation: r read(), f
// field(), b skip_blanks(), l line_end(), c take_if(','), w word(), s
// skip_line(), t trailing(); then reads to the end. Logs every result, and after each
// read the place and bytes of its token, when `places` (a refusal costs a
// count of the line feeds before it).
std::string run(const std::string& path, const std::string& ops, bool places = true) {
    intreader in;
    if (!in.open(path.c_str())) return "not opened";
    std::string log;
    std::int32_t v = 0;
    auto number = [&](bool ok) {
        log += ok ? std::to_string(v) : "no";
        if (places || !ok) log += " @" + said(in);
        log += '\n';
        return ok;
    };
    for (const char op : ops) {
        log += op;
        log += ' ';
        switch (op) {
        case 'r': number(in.read(v)); break;
        case 'f': number(in.field(v)); break;
        case 'b': log += std::to_string(in.skip_blanks()) + '\n'; break;
        case 'l': log += in.line_end() ? "end\n" : "no @" + said(in) + '\n'; break;
        case 'c': log += in.take_if(',') ? "comma\n" : "none\n"; break;
        case 's':
            in.skip_line();
            log += '\n';
            break;
        case 'w': {
            char w[8] = {};
            const std::size_t n = in.word(w, sizeof w);
            log += std::to_string(n) + " '" + std::string(w, std::min(n, sizeof w)) + "'\n";
            break;
        }
        case 't': {
            long long line = 0, col = 0;
            log += in.trailing(line, col) ? std::to_string(line) + ":" + std::to_string(col) + '\n'
                                          : "none\n";
            break;
        }
        default: return "bad op";
        }
    }
    while (number(in.read(v))) {
    }
    return log;
}

// The log of run() on every path: each must equal the plain path's.
void expect_same_on_every_path(const std::string& path, const std::string& ops,
                               bool places = true) {
    std::string plain;
    {
        const on_path p(intreader::path::plain);
        plain = run(path, ops, places);
    }
    for (const intreader::path way : intreader::paths()) {
        const on_path p(way);
        EXPECT_EQ(run(path, ops, places), plain) << "on " << intreader::name(way);
    }
}

TEST(ReaderPaths, PlainFirstThenTheBestChosen) {
    const std::vector<intreader::path> have = intreader::paths();
    ASSERT_FALSE(have.empty());
    EXPECT_EQ(have.front(), intreader::path::plain);
    for (const intreader::path way : have) {
        const on_path p(way);
        EXPECT_EQ(intreader::current(), way);
    }
}

// Short tables of bytes, read on every path to what is given here: every
// blank, bytes at and above 0x80, a 0, and what the scans leave to the
// plain read (signs, long numbers, digits glued to more).
struct bytes_case : row {
    std::string bytes;
    std::vector<std::int32_t> numbers;
    seen stop;
};

class ReaderPathsRead : public testing::TestWithParam<bytes_case> {};

TEST_P(ReaderPathsRead, SameNumbersAndRefusal) {
    const bytes_case& c = GetParam();
    textfile f(c.bytes);
    for (const intreader::path way : intreader::paths()) {
        SCOPED_TRACE(intreader::name(way));
        const on_path p(way);
        intreader in;
        ASSERT_TRUE(in.open(f.path.c_str()));
        const std::vector<std::int32_t> got = read_all(in);
        EXPECT_EQ(got, c.numbers);
        EXPECT_EQ(what_stopped(in), c.stop);
    }
}

const bytes_case bytes_cases[] = {
    {{"every_blank"}, "1\t2\n3\v4\f5\r6 7\r\n8", {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, found::end, ""}},
    {{"blank_runs"}, "\t\v\f\r \n 10 \t\v\f\r 20\n\n", {10, 20}, {4, 1, found::end, ""}},
    {{"eight_digits"},
     "12345678 87654321 00000001 ",
     {12345678, 87654321, 1},
     {1, 28, found::end, ""}},
    {{"nine_and_ten_digits"},
     "123456789 2147483647 7",
     {123456789, INT32_MAX, 7},
     {1, 23, found::end, ""}},
    {{"signs_between"}, "1 -2 +3 4 -5", {1, -2, 3, 4, -5}, {1, 13, found::end, ""}},
    {{"high_byte_after_digits"}, "7 12\x80 3", {7, 12}, {1, 5, found::junk, "\x80"}},
    {{"high_byte_alone"}, "7 \xff 3", {7}, {1, 3, found::junk, "\xff"}},
    {{"high_bytes_before_a_number"},
     "7 \xc4\x85"
     "5 3",
     {7},
     {1, 3, found::junk,
      "\xc4\x85"
      "5"}},
    {{"nul_after_digits"},
     std::string("7 12\0 3", 7),
     {7, 12},
     {1, 5, found::junk, std::string(1, '\0')}},
    {{"nul_between_blanks"},
     std::string("7 \0 3", 5),
     {7},
     {1, 3, found::junk, std::string(1, '\0')}},
    {{"ends_in_digits"}, "1 2 345", {1, 2, 345}, {1, 8, found::end, ""}},
    {{"too_large_after_small"}, "1 2 2147483648 4", {1, 2}, {1, 5, found::range, "2147483648"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, ReaderPathsRead, testing::ValuesIn(bytes_cases), row_name());

// Tokens of every shape placed at each offset of the first two blocks of
// 64 bytes, after numbers of one to three digits, each separator one of the
// blanks in turn; then more numbers, and the same again without them, so
// that the token ends the data. A row a token.
struct token_case : row {
    std::string token;
};

class ReaderPathsToken : public testing::TestWithParam<token_case> {};

TEST_P(ReaderPathsToken, AtEveryOffsetOfTheBlocks) {
    const std::string& t = GetParam().token;
    const char blanks[] = {' ', '\t', '\n', '\v', '\f', '\r'};
    tempdir dir;
    for (std::size_t at = 0; at < 140; ++at) {
        std::string bytes;
        for (int i = 0; bytes.size() + 4 < at; ++i)
            bytes += std::to_string(i % 7 == 0 ? i * 13 % 1000 : i % 10) + blanks[i % 6];
        bytes += std::string(at - bytes.size(), blanks[at % 6]) + t;
        for (const std::string& tail : {std::string(" 1 22 333\n"), std::string()}) {
            const std::string path = dir.write("numbers", bytes + tail);
            SCOPED_TRACE("token '" + t + "' at " + std::to_string(at) + " of " +
                         std::to_string(bytes.size() + tail.size()));
            expect_same_on_every_path(path, "");
        }
    }
}

// clang-format off
const token_case token_cases[] = {
    {{"one_digit"}, "5"},
    {{"eight_digits"}, "12345678"},
    {{"nine_digits"}, "123456789"},
    {{"largest"}, "2147483647"},
    {{"past_the_largest"}, "2147483648"},
    {{"negative"}, "-7"},
    {{"plus"}, "+12"},
    {{"minus"}, "-12"},
    {{"negative_nine_digits"}, "-123456789"},
    {{"least"}, "-2147483648"},
    {{"below_the_least"}, "-2147483649"},
    {{"negative_leading_zeros"}, "-0000000001"},
    {{"minus_inside"}, "1-2"},
    {{"two_minuses"}, "--5"},
    {{"minus_alone"}, "- 5"},
    {{"letter_after"}, "12x"},
    {{"letter"}, "x"},
    {{"leading_zeros"}, "0000000000042"},
    {{"colon_after"}, "9:"},
    {{"slash_before"}, "/1"},
    {{"high_byte"}, "\x80"},
    {{"seventy_digits"}, std::string(70, '1')},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tokens, ReaderPathsToken, testing::ValuesIn(token_cases), row_name());

// Numbers packed tight around the end of the buffer (64 KiB), where a refill
// falls inside a block the scan classed; the file ends on a number at each
// offset around it too. Ten shifts a row, so that each row stays short
// where files are slow to write and read (under the sanitizers and Wine).
class ReaderPathsRefill : public testing::TestWithParam<std::size_t> {};

TEST_P(ReaderPathsRefill, RefillsInsideABlock) {
    tempdir dir;
    for (std::size_t shift = GetParam(); shift < GetParam() + 10; ++shift) {
        std::string bytes(65536 - 150 - shift, ' ');
        bytes.back() = '\n';
        for (int i = 0; bytes.size() < 65536 + 150; ++i)
            bytes += std::to_string(i * 37 % 100000) + (i % 5 == 4 ? "\n" : " ");
        SCOPED_TRACE("shift " + std::to_string(shift));
        expect_same_on_every_path(dir.write("numbers", bytes), "");
        // Cut so that the last number ends the data, at or around a refill.
        std::string cut = bytes.substr(0, 65536 - 2 + shift % 5);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\n')) cut.pop_back();
        expect_same_on_every_path(dir.write("numbers", cut), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, ReaderPathsRefill, testing::Range<std::size_t>(0, 70, 10),
                         [](const auto& row) { return "from_" + std::to_string(row.param); });

// Files of 64 KiB and around it that end on the digits of a number: the
// number may go on past the data a refill brings, so it is read whole.
TEST(ReaderPaths, NumberEndsTheData) {
    tempdir dir;
    for (const std::size_t size : {63u, 64u, 65u, 127u, 128u, 65535u, 65536u, 65537u, 131072u}) {
        std::string bytes;
        for (int i = 0; bytes.size() < size; ++i) bytes += std::to_string(i % 1000) + " ";
        bytes.resize(size);
        if (bytes.back() == ' ') bytes.back() = '4';
        SCOPED_TRACE(size);
        expect_same_on_every_path(dir.write("numbers", bytes), "", size < 1000);
    }
}

// read() after what moves the reader on by other ways: the numbers the scan
// found ahead must not be taken from a place the reader has left.
struct ops_case : row {
    std::string bytes;
    std::string ops;
};

class ReaderPathsMixed : public testing::TestWithParam<ops_case> {};

TEST_P(ReaderPathsMixed, SameAsPlain) {
    const ops_case& c = GetParam();
    textfile f(c.bytes);
    expect_same_on_every_path(f.path, c.ops);
}

const ops_case ops_cases[] = {
    {{"fields_and_commas"}, "1 2, 3\n4,5 6\n", "fbcbfblfbcbfbfl"},
    {{"blanks_skipped_between_reads"}, "1  2 \t 3 4\n5 6", "rbrbrlrr"},
    {{"field_glued_by_a_blank_read_skips"}, "12\v3 4\n", "f"},
    {{"field_glued_to_a_letter"}, "12x 4\n", "f"},
    {{"word_between_numbers"}, "1 2 abc 3 4", "rrbwbrr"},
    {{"word_of_digits"}, "1 23 4", "rbwr"},
    {{"trailing_then_read"}, "1 2 3 4", "rtrr"},
    {{"line_end_refused"}, "1 2 3\n4", "rblrr"},
    {{"crlf_lines"}, "1 2\r\n3 4\r\n", "rrblrrbl"},
    // The refill leaves the reader just where the numbers after the first
    // stood in the buffer before it.
    {{"line_skipped_over_a_refill"}, "1 2 3" + std::string(65533, ' ') + "\n77 88", "rrsrr"},
};

INSTANTIATE_TEST_SUITE_P(Reader, ReaderPathsMixed, testing::ValuesIn(ops_cases), row_name());

} // namespace
