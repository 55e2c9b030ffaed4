// SPDX-License-Identifier: MIT
// The built mstlist on a real pseudo-terminal: its pause waits for one key,
// shows nothing of it and leaves the terminal as it found it.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "pty_child.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

// Two nodes joined by one edge of weight 4, listed under both.
const std::string data = "2\n1 2 4\n1 1 4\n";
// As the terminal delivers it: every "\n" arrives as "\r\n".
const std::string screen = "Nodes: 2\r\n"
                           "1\t->\t2\t(4)\r\n"
                           "\r\n"
                           "2\t->\t1\t(4)\r\n"
                           "\r\n"
                           "Suma wag sciezek wchodzacych w sk\xb3"
                           "ad drzewa wynosi: 4\r\n"
                           "Press any key to continue . . . ";

struct pause_case : row {
    std::string key;
    std::string ahead; // typed with the key; stays for whoever reads next
};

class MstlistPauseKey : public testing::TestWithParam<pause_case> {};

TEST_P(MstlistPauseKey, WaitsForOneKeyAndRestoresTheTerminal) {
    tempdir dir;
    const std::string file = dir.write("DROZ1.DAT", data);
    pty_child p({"env", "-C", dir.path(), MSTLIST});

    ASSERT_TRUE(p.wait_for(screen)) << testing::PrintToString(p.out());
    ASSERT_TRUE(p.wait_keymode()) << "echo and line editing never went off";
    EXPECT_TRUE(p.running()) << "the pause ended without a key";

    p.send(GetParam().key + GetParam().ahead);
    ASSERT_TRUE(p.wait()) << "still waiting after the key";
    EXPECT_EQ(p.killed_by(), 0);
    EXPECT_EQ(p.status(), 0);
    EXPECT_EQ(p.out(), screen + "\r\n") << "the key must not be echoed";
    const termios after = p.now();
    EXPECT_TRUE(same(after, p.before()))
        << "before: " << describe(p.before()) << "\nafter:  " << describe(after);
    EXPECT_EQ(slurp(file), data);
    EXPECT_EQ(testing::PrintToString(p.unread()), testing::PrintToString(GetParam().ahead));
}

// clang-format off
const pause_case pause_cases[] = {
    {{"letter"}, "q", ""},
    {{"enter"}, "\r", ""},
    {{"ctrl_c"}, "\x03", ""},
    {{"letter_then_a_command"}, "q", "make\n"},
    {{"arrow_then_letters"}, "\x1b[D", "ab"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mstlist, MstlistPauseKey, testing::ValuesIn(pause_cases), row_name());

} // namespace
