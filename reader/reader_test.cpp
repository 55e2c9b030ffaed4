// SPDX-License-Identifier: MIT
#include "reader.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "failing_new.h"
#include "reader_test.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

struct read_case : row {
    std::string bytes;
    std::vector<std::int32_t> numbers; // what reads before the first failure
    seen stop;                         // what the failure found, and where
};

class ReaderReads : public testing::TestWithParam<read_case> {};

TEST_P(ReaderReads, NumbersThenWhatStoppedThem) {
    const read_case& c = GetParam();
    textfile f(c.bytes);
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    const std::vector<std::int32_t> got = read_all(in);
    EXPECT_EQ(got, c.numbers);
    EXPECT_EQ(what_stopped(in), c.stop);
}

const std::string long_zeros = "000000000000000000000000000012000";

const read_case read_cases[] = {
    {{"empty"}, "", {}, {1, 1, found::end, ""}},
    {{"every_whitespace"}, " 1\t2\n3\r\n4\v5\f6 ", {1, 2, 3, 4, 5, 6}, {3, 7, found::end, ""}},
    {{"signs_and_leading_zeros"}, "+7 -0 007 -008", {7, 0, 7, -8}, {1, 15, found::end, ""}},
    {{"int32_limits"}, "2147483647 -2147483648", {INT32_MAX, INT32_MIN}, {1, 23, found::end, ""}},
    {{"above_int32"}, "1 2147483648", {1}, {1, 3, found::range, "2147483648"}},
    {{"below_int32"}, "-2147483649", {}, {1, 1, found::range, "-2147483649"}},
    // 2^64 + 1: twenty digits, which a 64-bit sum of the digits wraps to 1.
    // After a first number and before a last, as the inline read meets it.
    {{"wraps_past_64_bits"},
     "7 18446744073709551617 1",
     {7},
     {1, 3, found::range, "18446744073709551617"}},
    {{"leading_zeros_are_not_out_of_range"},
     std::string(40, '0') + "17 -" + std::string(30, '0'),
     {17, 0},
     {1, 75, found::end, ""}},
    // A number is read to 64 bytes, sign and leading zeros included, and no
    // further: one that never ends is refused.
    {{"leading_zeros_up_to_64_bytes"},
     std::string(62, '0') + "17 -" + std::string(61, '0') + "17",
     {17, -17},
     {1, 130, found::end, ""}},
    {{"zeros_past_64_bytes"},
     "5 " + std::string(63, '0') + "17 1",
     {5},
     {1, 3, found::too_long, std::string(24, '0') + "..."}},
    {{"signed_zeros_past_64_bytes"},
     "-" + std::string(63, '0') + "1",
     {},
     {1, 1, found::too_long, "-" + std::string(23, '0') + "..."}},
    // Out of range only past its first 64 bytes: too long is what is seen.
    {{"out_of_range_past_64_bytes"},
     std::string(60, '0') + "99999999999",
     {},
     {1, 1, found::too_long, std::string(24, '0') + "..."}},
    {{"out_of_range_within_64_bytes"},
     std::string(50, '0') + "99999999999",
     {},
     {1, 1, found::range, "000000000000...099999999999"}},
    {{"huge_number_keeps_head_and_tail"},
     "99999999999999999999999999999998",
     {},
     {1, 1, found::range, "999999999999...999999999998"}},
    {{"endless_number_head_only"},
     std::string(100, '9') + " 5",
     {},
     {1, 1, found::range, std::string(24, '9') + "..."}},
    // The bytes just past the digits, ':' (after '9') and '/' (before '0'),
    // inside a number and after it, in each of the inline read's two ways
    // (up to 7 digits at once, and 8 to 10 one by one).
    {{"colon_inside_a_short_number"}, "12:5 1", {12}, {1, 3, found::junk, ":5"}},
    {{"colon_after_a_short_number"}, "2\n1 2 :\n0", {2, 1, 2}, {2, 5, found::junk, ":"}},
    {{"colon_after_seven_digits"}, "1234567: 1", {1234567}, {1, 8, found::junk, ":"}},
    {{"colon_inside_a_long_number"}, "12345678:9 1", {12345678}, {1, 9, found::junk, ":9"}},
    {{"slash_inside_a_short_number"}, "12/5 1", {12}, {1, 3, found::junk, "/5"}},
    {{"slash_after_a_short_number"}, "2\n1 2 /\n0", {2, 1, 2}, {2, 5, found::junk, "/"}},
    {{"slash_inside_a_long_number"}, "123456789/0 1", {123456789}, {1, 10, found::junk, "/0"}},
    {{"word"}, "1\n  abc 2", {1}, {2, 3, found::junk, "abc"}},
    {{"digits_then_letters_split_like_a_stream"}, "12x", {12}, {1, 3, found::junk, "x"}},
    {{"lone_sign"}, "5 - 6", {5}, {1, 3, found::junk, "-"}},
    {{"sign_then_space"}, "+ 6", {}, {1, 1, found::junk, "+"}},
    {{"double_sign"}, "--6", {}, {1, 1, found::junk, "--6"}},
    {{"decimal_point"}, "1.5", {1}, {1, 2, found::junk, ".5"}},
    {{"control_and_high_bytes_kept_raw"},
     "\x01\xc4\x85'\\",
     {},
     {1, 1, found::junk, "\x01\xc4\x85'\\"}},
    {{"nul_byte"}, std::string("3 \0", 3), {3}, {1, 3, found::junk, std::string(1, '\0')}},
    // Windows' text mode would take 0x1A for the end of the file.
    {{"ctrl_z_is_a_byte_like_any"}, "1 \x1a 2", {1}, {1, 3, found::junk, "\x1a"}},
    {{"word_of_24_bytes_whole"},
     "abcdefghijklmnopqrstuvwx",
     {},
     {1, 1, found::junk, "abcdefghijklmnopqrstuvwx"}},
    {{"word_of_25_bytes_head_and_tail"},
     "abcdefghijklmnopqrstuvwxy",
     {},
     {1, 1, found::junk, "abcdefghijkl...nopqrstuvwxy"}},
    {{"endless_word_head_only"},
     std::string(100, 'z') + " 5",
     {},
     {1, 1, found::junk, std::string(24, 'z') + "..."}},
    {{"byte_order_mark"},
     "\xef\xbb\xbf"
     "3 0",
     {},
     {1, 1, found::bom,
      "\xef\xbb\xbf"
      "3"}},
    // Two of the mark's three bytes make no mark.
    {{"begins_like_a_byte_order_mark"},
     "\xef\xbb"
     "A 1",
     {},
     {1, 1, found::junk,
      "\xef\xbb"
      "A"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, ReaderReads, testing::ValuesIn(read_cases), row_name());

TEST(Reader, RefusesAValueItReadWhereItStands) {
    textfile f("3\n  -17 4");
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    std::int32_t v;
    ASSERT_TRUE(in.read(v));
    ASSERT_TRUE(in.read(v));
    const refusal r = in.refuse({wanted::item::edge_count, 2});
    EXPECT_EQ(what_stopped(in), (seen{2, 3, found::number, "-17"}));
    EXPECT_EQ(r.want.what, wanted::item::edge_count);
    EXPECT_EQ(r.want.node, 2);
}

TEST(Reader, LongNumberInRangeKeepsHeadAndTail) {
    textfile f("1 " + long_zeros + " 2");
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    std::int32_t v;
    ASSERT_TRUE(in.read(v));
    ASSERT_TRUE(in.read(v));
    EXPECT_EQ(v, 12000);
    EXPECT_EQ(what_stopped(in), (seen{1, 3, found::number, "000000000000...000000012000"}));
}

// A token that straddles the 64 KiB refills keeps the bytes a message shows,
// wherever the refill cuts it.
class ReaderStraddle : public testing::TestWithParam<int> {};

TEST_P(ReaderStraddle, TokenAcrossARefillKeepsItsBytes) {
    // A 60-digit number (read to its end) whose first `cut` bytes come
    // before the refill.
    const std::size_t cut = static_cast<std::size_t>(GetParam());
    textfile f(std::string(65536 - cut, ' ') + "7" + std::string(58, '0') + "5 1");
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    std::int32_t v;
    ASSERT_FALSE(in.read(v));
    EXPECT_EQ(what_stopped(in), (seen{1, static_cast<long long>(65536 - cut + 1), found::range,
                                      "700000000000...000000000005"}));
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderStraddle,
                         testing::Values(1, 2, 11, 12, 13, 24, 25, 40, 48, 55, 60, 61),
                         [](const auto& row) { return "cut_" + std::to_string(row.param); });

TEST(Reader, JunkAcrossARefillKeepsItsBytes) {
    for (std::size_t cut : {1u, 5u, 12u, 13u, 20u, 24u, 30u}) {
        SCOPED_TRACE(cut);
        const std::string word = "abcdefghijklmnopqrstuvwxyz0123"; // 30 bytes
        std::string bytes(65536 - cut, '\n');
        textfile f(bytes + word + " 1");
        intreader in;
        ASSERT_TRUE(in.open(f.path.c_str()));
        std::int32_t v;
        ASSERT_FALSE(in.read(v));
        EXPECT_EQ(what_stopped(in), (seen{static_cast<long long>(65536 - cut + 1), 1, found::junk,
                                          "abcdefghijkl...stuvwxyz0123"}));
    }
}

TEST(Reader, CrossesBufferBoundariesWithoutLosingPlace) {
    // Numbers straddle the 64 KiB refills; the line count must survive them.
    std::string bytes;
    std::vector<std::int32_t> want;
    for (int i = 0; i < 40000; ++i) {
        want.push_back(i * 7919 - 100000000);
        bytes += std::to_string(want.back()) + (i % 10 == 9 ? "\n" : " ");
    }
    bytes += "end";
    textfile f(bytes);
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    const std::vector<std::int32_t> got = read_all(in);
    EXPECT_EQ(got, want);
    EXPECT_EQ(what_stopped(in), (seen{4001, 1, found::junk, "end"}));
}

TEST(Reader, OpenFailuresSayWhy) {
    tempdir dir;
    intreader missing;
    EXPECT_FALSE(missing.open((dir.path() + "/none").c_str()));
    EXPECT_EQ(missing.not_opened().kind, found::no_open);
    EXPECT_EQ(missing.not_opened().error, ENOENT);

    intreader directory;
    EXPECT_FALSE(directory.open(dir.path().c_str()));
    EXPECT_EQ(directory.not_opened().error, EISDIR);

    intreader directory_rw;
    EXPECT_FALSE(directory_rw.open(dir.path().c_str(), true));
    EXPECT_EQ(directory_rw.not_opened().error, EISDIR);
}

// The buffer is allocated when a file is opened; when it cannot be had, the
// file is refused for it, as for any other reason, never by an exception.
TEST(Reader, BufferWithoutMemoryIsARefusal) {
    textfile f("1 2 3\n");
    for (const bool standard_input : {false, true}) {
        SCOPED_TRACE(standard_input ? "standard input" : "file");
        intreader in;
        failing_new limit(0);
        EXPECT_FALSE(standard_input ? in.open_stdin() : in.open(f.path.c_str()));
        EXPECT_TRUE(limit.failed());
        EXPECT_EQ(in.not_opened().kind, found::memory);
        EXPECT_EQ(in.not_opened().amount, 0);
    }
}

TEST(Reader, ReadWriteOpenNeitherCreatesNorChangesTheFile) {
    tempdir dir;
    const std::string gone = dir.path() + "/never-created";
    intreader in;
    EXPECT_FALSE(in.open(gone.c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(gone));

    textfile f("1 2 3\n");
    {
        intreader rw;
        ASSERT_TRUE(rw.open(f.path.c_str(), true));
        std::int32_t v;
        while (rw.read(v)) {
        }
    }
    EXPECT_EQ(slurp(f.path), "1 2 3\n");
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// What follows the numbers, and where a token stands.

class ReaderAfter : public testing::TestWithParam<after_case> {};

TEST_P(ReaderAfter, TextAfterTheNumbersRead) {
    const after_case& c = GetParam();
    textfile f(c.bytes);
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    EXPECT_EQ(trailing_after(in, c.count),
              c.line > 0 ? std::to_string(c.line) + ":" + std::to_string(c.col) : "none");
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderAfter, testing::ValuesIn(after_cases()), row_name());

// A regular file is read on past the buffer: blanks that fill it do not hide
// what comes after them, nor does a mark that is not the last byte.
TEST(Reader, TrailingReadsOnInARegularFile) {
    const std::string blanks(200000, ' ');
    for (const auto& [tail, line, col] :
         {std::tuple<std::string, long long, long long>{"x", 1, 200004},
          {"\x1a", 0, 0},
          {"\x1a ", 1, 200004},
          {"", 0, 0}}) {
        textfile f(std::string("1 2").append(blanks).append(tail));
        intreader in;
        ASSERT_TRUE(in.open(f.path.c_str()));
        std::int32_t v;
        ASSERT_TRUE(in.read(v) && in.read(v));
        long long l = 0, c = 0;
        EXPECT_EQ(in.trailing(l, c), line > 0) << tail.size();
        EXPECT_EQ(l, line);
        EXPECT_EQ(c, col);
    }
}

class ReaderPlace : public testing::TestWithParam<place_case> {};

TEST_P(ReaderPlace, TokenFoundAgain) {
    const place_case& c = GetParam();
    textfile f(c.bytes);
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    EXPECT_EQ(place_after_the_end(in, c.k), std::to_string(c.line) + ":" + std::to_string(c.col));
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderPlace, testing::ValuesIn(place_cases()), row_name());

// Tokens over many buffers, found again after trailing() read to the end;
// a regular file is read again from where the reader started on it.
TEST(Reader, TokenPlacesAcrossBuffers) {
    textfile f(many_lines());
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    expect_places_across_buffers(in);
}

} // namespace
