// SPDX-License-Identifier: MIT
// Reader cases that need POSIX: a pipe fed by a child process, a named pipe
// and a device.
#include "reader.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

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

} // namespace
