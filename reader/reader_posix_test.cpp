// SPDX-License-Identifier: MIT
// Reader cases that need POSIX: a pipe fed by a child process, a named pipe
// and a device.
#include "reader.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "failing_new.h"
#include "reader_test.h"
#include "run.h"

using namespace mst::test;

namespace {

// A pipe fed by a child process with `bytes`, one write of an odd length
// at a time, read through its /dev/fd name. The child is ended with the
// object, whether it wrote all or not.
class fed_pipe {
public:
    explicit fed_pipe(const std::string& bytes) {
        if (::pipe(fd) != 0) throw std::runtime_error("pipe");
        writer = ::fork();
        if (writer < 0) throw std::runtime_error("fork");
        if (writer == 0) {
            ::close(fd[0]);
            for (std::size_t at = 0, n = 1; at < bytes.size(); at += n, n = n * 7 % 40009 + 1)
                if (::write(fd[1], bytes.data() + at, std::min(n, bytes.size() - at)) < 0)
                    ::_exit(1);
            ::_exit(0);
        }
        ::close(fd[1]);
    }
    ~fed_pipe() {
        ::close(fd[0]);
        ::kill(writer, SIGKILL);
        int st;
        ::waitpid(writer, &st, 0);
    }
    fed_pipe(const fed_pipe&) = delete;
    fed_pipe& operator=(const fed_pipe&) = delete;
    std::string path() const { return "/dev/fd/" + std::to_string(fd[0]); }
    // True when a byte is still to be read from the pipe.
    bool more() const {
        char b;
        return ::read(fd[0], &b, 1) == 1;
    }

private:
    int fd[2] = {-1, -1};
    pid_t writer = -1;
};

// A number that never ends is refused where it stands: the reader stops
// within the token, out of range or not (zeros keep it in range for good).
// The writer gives far more than a pipe and the reader's buffer hold, so
// that a reader that ran to the token's end would leave nothing behind.
struct endless_case : row {
    char digit;
    found kind;
};

class ReaderEndless : public testing::TestWithParam<endless_case> {};

TEST_P(ReaderEndless, StopsInsideANumberThatNeverEnds) {
    const endless_case& c = GetParam();
    fed_pipe p(std::string(std::size_t{4} << 20, c.digit));
    {
        intreader in;
        ASSERT_TRUE(in.open(p.path().c_str()));
        std::int32_t v;
        EXPECT_FALSE(in.read(v));
        EXPECT_EQ(what_stopped(in), (seen{1, 1, c.kind, std::string(24, c.digit) + "..."}));
    }
    EXPECT_TRUE(p.more()) << "the reader ran to the end of the number";
}

const endless_case endless_cases[] = {
    {{"out_of_range"}, '1', found::range},
    {{"zeros"}, '0', found::too_long},
};

INSTANTIATE_TEST_SUITE_P(Reader, ReaderEndless, testing::ValuesIn(endless_cases), row_name());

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

// A pipe that holds bytes, its writing end kept open or closed, read
// through its /dev/fd name. An alarm ends a test that waits on it.
class pipe_of {
public:
    pipe_of(const std::string& bytes, bool held) {
        if (::pipe2(fd, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        if (::write(fd[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write");
        if (!held) close_end(1);
        ::alarm(20);
    }
    ~pipe_of() {
        ::alarm(0);
        close_end(0);
        close_end(1);
    }
    pipe_of(const pipe_of&) = delete;
    pipe_of& operator=(const pipe_of&) = delete;
    std::string path() const { return "/dev/fd/" + std::to_string(fd[0]); }

private:
    void close_end(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
    int fd[2] = {-1, -1};
};

// On a pipe, ended or held open, trailing() answers from what was read, as
// on a file, and never waits: a held pipe would keep it waiting for good.
// A last number that ends with the bytes is left out on a held pipe: the
// number itself may go on.
class ReaderPipeAfter : public testing::TestWithParam<std::tuple<after_case, bool>> {};

TEST_P(ReaderPipeAfter, TextAfterTheNumbersRead) {
    const auto& [c, held] = GetParam();
    if (held && !c.bytes.empty() && c.bytes.back() >= '0' && c.bytes.back() <= '9') return;
    pipe_of p(c.bytes, held);
    intreader in;
    ASSERT_TRUE(in.open(p.path().c_str()));
    EXPECT_EQ(trailing_after(in, c.count),
              c.line > 0 ? std::to_string(c.line) + ":" + std::to_string(c.col) : "none");
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderPipeAfter,
                         testing::Combine(testing::ValuesIn(after_cases()), testing::Bool()),
                         [](const auto& row) {
                             return std::get<0>(row.param).name +
                                    (std::get<1>(row.param) ? "_held" : "_ended");
                         });

// Only bytes already read are looked at: blanks up to the end of what came,
// on a pipe held open, are no text, whatever may follow.
TEST(Reader, TrailingDoesNotWaitOnAHeldPipe) {
    pipe_of p("1 2\n   \n", true);
    intreader in;
    ASSERT_TRUE(in.open(p.path().c_str()));
    std::int32_t v;
    ASSERT_TRUE(in.read(v) && in.read(v));
    long long line = 0, col = 0;
    EXPECT_FALSE(in.trailing(line, col));
}

// A pipe cannot be read again: its bytes are kept as they are read.
class ReaderPipePlace : public testing::TestWithParam<place_case> {};

TEST_P(ReaderPipePlace, TokenFoundAgain) {
    const place_case& c = GetParam();
    pipe_of p(c.bytes, false);
    intreader in;
    ASSERT_TRUE(in.open(p.path().c_str()));
    EXPECT_EQ(place_after_the_end(in, c.k), std::to_string(c.line) + ":" + std::to_string(c.col));
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderPipePlace, testing::ValuesIn(place_cases()), row_name());

// Over many buffers of a pipe, each read bringing what one write of an odd
// length gave: the copy is kept across its blocks, a token split between
// two of them included.
TEST(Reader, TokenPlacesAcrossBuffersOfAPipe) {
    fed_pipe p(many_lines());
    intreader in;
    ASSERT_TRUE(in.open(p.path().c_str()));
    expect_places_across_buffers(in);
}

// The copy is a nicety: when its memory cannot be had, at its first block,
// its list of blocks or a later block, the numbers are read all the same
// and only the places are lost.
TEST(Reader, CopyWithoutMemoryLosesOnlyThePlaces) {
    for (const long allowed : {1L, 2L, 3L}) {
        SCOPED_TRACE(allowed);
        fed_pipe p(many_lines());
        intreader in;
        failing_new limit(allowed); // the reader's buffer, then `allowed - 1` more
        ASSERT_TRUE(in.open(p.path().c_str()));
        std::int32_t v;
        for (int i = 0; i < 60000; ++i) ASSERT_TRUE(in.read(v)) << i;
        long long line = 0, col = 0;
        ASSERT_TRUE(in.trailing(line, col));
        EXPECT_EQ(line, 60000 / 7 + 1);
        EXPECT_TRUE(limit.failed());
        EXPECT_FALSE(in.token_place(0, line, col));
    }
}

} // namespace
