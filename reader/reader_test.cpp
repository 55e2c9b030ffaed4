#include "reader.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run.h"

namespace {

// Bytes in a file of a temporary directory that lives as long as the object.
struct textfile {
    explicit textfile(const std::string& bytes) : path(dir.write("numbers", bytes)) {}
    tempdir dir;
    std::string path;
};

using found = refusal::found;

// What a refusal holds, the token as head, "..." for a gap, and tail.
struct seen {
    long long line, col;
    found kind;
    std::string token;
    bool operator==(const seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const seen& s) {
    return os << s.line << ':' << s.col << " kind " << static_cast<int>(s.kind) << " token '"
              << s.token << "'";
}

seen what_stopped(const intreader& in) {
    const refusal r = in.refuse({wanted::item::weight, 1});
    return {r.line, r.col, r.kind, r.head + (r.gap ? "..." : "") + r.tail};
}

struct read_case {
    std::string name;
    std::string bytes;
    std::vector<std::int32_t> numbers; // what reads before the first failure
    seen stop;                         // what the failure found, and where
};

class Reads : public testing::TestWithParam<read_case> {};

TEST_P(Reads, NumbersThenWhatStoppedThem) {
    const read_case& c = GetParam();
    textfile f(c.bytes);
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    std::vector<std::int32_t> got;
    std::int32_t v;
    while (in.read(v)) got.push_back(v);
    EXPECT_EQ(got, c.numbers);
    EXPECT_EQ(what_stopped(in), c.stop);
}

const std::string long_zeros = "000000000000000000000000000012000";

const read_case read_cases[] = {
    {"empty", "", {}, {1, 1, found::end, ""}},
    {"every_whitespace", " 1\t2\n3\r\n4\v5\f6 ", {1, 2, 3, 4, 5, 6}, {3, 7, found::end, ""}},
    {"signs_and_leading_zeros", "+7 -0 007 -008", {7, 0, 7, -8}, {1, 15, found::end, ""}},
    {"int32_limits", "2147483647 -2147483648", {INT32_MAX, INT32_MIN}, {1, 23, found::end, ""}},
    {"above_int32", "1 2147483648", {1}, {1, 3, found::range, "2147483648"}},
    {"below_int32", "-2147483649", {}, {1, 1, found::range, "-2147483649"}},
    {"leading_zeros_are_not_out_of_range", std::string(40, '0') + "17 -" + std::string(30, '0'),
     {17, 0}, {1, 75, found::end, ""}},
    {"huge_number_keeps_head_and_tail", "99999999999999999999999999999998", {},
     {1, 1, found::range, "999999999999...999999999998"}},
    {"endless_number_head_only", std::string(100, '9') + " 5", {},
     {1, 1, found::range, std::string(24, '9') + "..."}},
    {"word", "1\n  abc 2", {1}, {2, 3, found::junk, "abc"}},
    {"digits_then_letters_split_like_a_stream", "12x", {12}, {1, 3, found::junk, "x"}},
    {"lone_sign", "5 - 6", {5}, {1, 3, found::junk, "-"}},
    {"sign_then_space", "+ 6", {}, {1, 1, found::junk, "+"}},
    {"double_sign", "--6", {}, {1, 1, found::junk, "--6"}},
    {"decimal_point", "1.5", {1}, {1, 2, found::junk, ".5"}},
    {"control_and_high_bytes_kept_raw", "\x01\xc4\x85'\\", {},
     {1, 1, found::junk, "\x01\xc4\x85'\\"}},
    {"nul_byte", std::string("3 \0", 3), {3}, {1, 3, found::junk, std::string(1, '\0')}},
    {"word_of_24_bytes_whole", "abcdefghijklmnopqrstuvwx", {},
     {1, 1, found::junk, "abcdefghijklmnopqrstuvwx"}},
    {"word_of_25_bytes_head_and_tail", "abcdefghijklmnopqrstuvwxy", {},
     {1, 1, found::junk, "abcdefghijkl...nopqrstuvwxy"}},
    {"endless_word_head_only", std::string(100, 'z') + " 5", {},
     {1, 1, found::junk, std::string(24, 'z') + "..."}},
    {"byte_order_mark", "\xef\xbb\xbf" "3 0", {}, {1, 1, found::bom, "\xef\xbb\xbf" "3"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Reads, testing::ValuesIn(read_cases),
                         [](const auto& row) { return row.param.name; });

// A number out of range is refused where it stands, however long it goes
// on: the reader stops within the token. The writer gives far more than a
// pipe and the reader's buffer hold, then ends, so that a reader that ran to
// the token's end would still return, and leave nothing behind in the pipe.
TEST(Reader, StopsInsideANumberThatNeverEnds) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(p[0]);
        char ones[4096];
        std::memset(ones, '1', sizeof ones);
        for (int i = 0; i < 1024; ++i) // 4 MiB
            if (::write(p[1], ones, sizeof ones) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(p[1]);
    {
        intreader in;
        ASSERT_TRUE(in.open(("/dev/fd/" + std::to_string(p[0])).c_str()));
        std::int32_t v;
        EXPECT_FALSE(in.read(v));
        EXPECT_EQ(what_stopped(in), (seen{1, 1, found::range, std::string(24, '1') + "..."}));
    }
    char b;
    EXPECT_EQ(::read(p[0], &b, 1), 1) << "the reader ran to the end of the number";
    ::close(p[0]);
    ::kill(writer, SIGKILL);
    int st;
    ::waitpid(writer, &st, 0);
}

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
class Straddle : public testing::TestWithParam<int> {};

TEST_P(Straddle, TokenAcrossARefillKeepsItsBytes) {
    // A 60-digit number (read to its end) whose first `cut` bytes come
    // before the refill.
    const std::size_t cut = static_cast<std::size_t>(GetParam());
    textfile f(std::string(65536 - cut, ' ') + "7" + std::string(58, '0') + "5 1");
    intreader in;
    ASSERT_TRUE(in.open(f.path.c_str()));
    std::int32_t v;
    ASSERT_FALSE(in.read(v));
    EXPECT_EQ(what_stopped(in),
              (seen{1, static_cast<long long>(65536 - cut + 1), found::range,
                    "700000000000...000000000005"}));
}

INSTANTIATE_TEST_SUITE_P(Reader, Straddle, testing::Values(1, 2, 11, 12, 13, 24, 25, 40, 48, 55, 60, 61),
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
    std::vector<std::int32_t> got;
    std::int32_t v;
    while (in.read(v)) got.push_back(v);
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

// A file opened for writing must be a stored file; reading alone takes
// anything that gives bytes and an end.
TEST(Reader, ReadWriteOpenTakesOnlyARegularFile) {
    tempdir dir;
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    intreader pipe_rw;
    EXPECT_FALSE(pipe_rw.open(fifo.c_str(), true));
    EXPECT_EQ(pipe_rw.not_opened().kind, found::not_regular);
    EXPECT_EQ(pipe_rw.not_opened().file, refusal::file_kind::fifo);

    intreader device_rw;
    EXPECT_FALSE(device_rw.open("/dev/null", true));
    EXPECT_EQ(device_rw.not_opened().kind, found::not_regular);
    EXPECT_EQ(device_rw.not_opened().file, refusal::file_kind::character_device);

    intreader device;
    ASSERT_TRUE(device.open("/dev/null"));
    std::int32_t v;
    EXPECT_FALSE(device.read(v));
    EXPECT_EQ(what_stopped(device), (seen{1, 1, found::end, ""}));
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
