// SPDX-License-Identifier: MIT
// Reader cases that need POSIX: a pipe fed by a child process, a named pipe
// and a device.
#include "reader.h"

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

#include "reader_test.h"
#include "run.h"

using namespace mst::test;

namespace {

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

} // namespace
