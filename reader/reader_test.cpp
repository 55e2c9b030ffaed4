#include "reader.h"

#include <cstdint>
#include <filesystem>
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

struct read_case {
    std::string name;
    std::string bytes;
    std::vector<std::int32_t> numbers; // what reads before the first failure
    std::string error;                 // expected("a number") after that failure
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
    EXPECT_EQ(in.expected("a number"), c.error);
}

const read_case read_cases[] = {
    {"empty", "", {}, ":1:1: expected a number, found end of file"},
    {"every_whitespace", " 1\t2\n3\r\n4\v5\f6 ", {1, 2, 3, 4, 5, 6},
     ":3:7: expected a number, found end of file"},
    {"signs_and_leading_zeros", "+7 -0 007 -008", {7, 0, 7, -8},
     ":1:15: expected a number, found end of file"},
    {"int32_limits", "2147483647 -2147483648", {INT32_MAX, INT32_MIN},
     ":1:23: expected a number, found end of file"},
    {"above_int32", "1 2147483648", {1},
     ":1:3: expected a number, found 2147483648 (outside the 32-bit signed range)"},
    {"below_int32", "-2147483649", {},
     ":1:1: expected a number, found -2147483649 (outside the 32-bit signed range)"},
    {"leading_zeros_are_not_out_of_range", std::string(40, '0') + "17 -" + std::string(30, '0'),
     {17, 0}, ":1:75: expected a number, found end of file"},
    {"huge_number_is_shortened", "99999999999999999999999999999999", {},
     ":1:1: expected a number, found 999999999999999999999999... (outside the 32-bit signed range)"},
    {"word", "1\n  abc 2", {1}, ":2:3: expected a number, found 'abc'"},
    {"digits_then_letters_split_like_a_stream", "12x", {12},
     ":1:3: expected a number, found 'x'"},
    {"lone_sign", "5 - 6", {5}, ":1:3: expected a number, found '-'"},
    {"sign_then_space", "+ 6", {}, ":1:1: expected a number, found '+'"},
    {"double_sign", "--6", {}, ":1:1: expected a number, found '--6'"},
    {"decimal_point", "1.5", {1}, ":1:2: expected a number, found '.5'"},
    {"control_and_high_bytes_escaped", "\x01\xc4\x85'\\", {},
     ":1:1: expected a number, found '\\x01\\xc4\\x85\\x27\\x5c'"},
    {"nul_byte", std::string("3 \0", 3), {3}, ":1:3: expected a number, found '\\x00'"},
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
        EXPECT_EQ(in.expected("a number"),
                  ":1:1: expected a number, found 111111111111111111111111... (outside the "
                  "32-bit signed range)");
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
    EXPECT_EQ(in.expected("a count of 0 or more"),
              ":2:3: expected a count of 0 or more, found -17");
    EXPECT_EQ(in.error(), ":2:3: expected a count of 0 or more, found -17");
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
    EXPECT_EQ(in.expected("x"), ":4001:1: expected x, found 'end'");
}

TEST(Reader, OpenFailuresSayWhy) {
    tempdir dir;
    intreader missing;
    EXPECT_FALSE(missing.open((dir.path() + "/none").c_str()));
    EXPECT_EQ(missing.error(), ": No such file or directory");

    intreader directory;
    EXPECT_FALSE(directory.open(dir.path().c_str()));
    EXPECT_EQ(directory.error(), ": Is a directory");

    intreader directory_rw;
    EXPECT_FALSE(directory_rw.open(dir.path().c_str(), true));
    EXPECT_EQ(directory_rw.error(), ": Is a directory");
}

// A file opened for writing must be a stored file; reading alone takes
// anything that gives bytes and an end.
TEST(Reader, ReadWriteOpenTakesOnlyARegularFile) {
    tempdir dir;
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    intreader pipe_rw;
    EXPECT_FALSE(pipe_rw.open(fifo.c_str(), true));
    EXPECT_EQ(pipe_rw.error(), ": Not a regular file (a named pipe)");

    intreader device_rw;
    EXPECT_FALSE(device_rw.open("/dev/null", true));
    EXPECT_EQ(device_rw.error(), ": Not a regular file (a character device)");

    intreader device;
    ASSERT_TRUE(device.open("/dev/null"));
    std::int32_t v;
    EXPECT_FALSE(device.read(v));
    EXPECT_EQ(device.expected("x"), ":1:1: expected x, found end of file");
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
