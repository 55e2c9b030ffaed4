// SPDX-License-Identifier: MIT
// The reader on a pipe fed one byte at a time: every refill then brings a
// byte or a few, and a refusal must still show the token's bytes.

#include "reader.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "row.h"

#include <fcntl.h>
#include <unistd.h>

using namespace mst::test;

namespace {

struct trickle_case : row {
    std::string bytes;
    std::string token; // head, "..." for a gap, tail
    long long line, col;
};

class ReaderTrickle : public testing::TestWithParam<trickle_case> {};

TEST_P(ReaderTrickle, RefusalShowsTheTokenReadByteByByte) {
    const trickle_case& c = GetParam();
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    std::thread writer([&] {
        for (char b : c.bytes) {
            if (::write(fds[1], &b, 1) != 1) break;
            std::this_thread::yield();
        }
        ::close(fds[1]);
    });
    intreader in;
    const bool opened = in.open(("/proc/self/fd/" + std::to_string(fds[0])).c_str());
    std::int32_t v;
    while (opened && in.read(v)) {
    }
    writer.join();
    ::close(fds[0]);
    ASSERT_TRUE(opened);
    const refusal r = in.refuse({wanted::item::weight, 1});
    EXPECT_EQ(r.head + (r.gap ? "..." : "") + r.tail, c.token);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.col, c.col);
}

// clang-format off
const trickle_case trickle_cases[] = {
    {{"short_junk"}, "1 2\n  abc", "abc", 2, 3},
    {{"long_number"}, "7 -00000000000000000000000000000000000000000000000009999999999",
     "-00000000000...009999999999", 1, 3},
    {{"word_of_25_bytes"}, "abcdefghijklmnopqrstuvwxy", "abcdefghijkl...nopqrstuvwxy", 1, 1},
    {{"endless_word"}, std::string(90, 'q'), std::string(24, 'q') + "...", 1, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Reader, ReaderTrickle, testing::ValuesIn(trickle_cases), row_name());

} // namespace
