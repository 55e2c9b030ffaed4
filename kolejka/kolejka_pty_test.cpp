// SPDX-License-Identifier: MIT
// The built program on a real pseudo-terminal.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_child.h"
#include "row.h"

using namespace mst::test;

namespace {

// The terminal turns the line feed into carriage return and line feed.
const std::string screen = "| 1 | 2 | 3 | 4 | 0 | \r\n";

std::vector<std::string> command(const std::vector<std::string>& args) {
    std::vector<std::string> argv{KOLEJKA};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

struct key_case : row {
    std::string keys; // typed at once, as one keystroke sends them
    std::vector<std::string> args;
};

const key_case keys[] = {
    {{"letter"}, "x", {}},
    {{"enter"}, "\r", {}},
    {{"ctrl_c"}, "\x03", {}},
    {{"ctrl_z"}, "\x1a", {}},
    {{"ctrl_backslash"}, "\x1c", {}},
    {{"ctrl_s"}, "\x13", {}},
    {{"ctrl_v"}, "\x16", {}},
    {{"ctrl_d"}, "\x04", {}},
    {{"arrow_up_escape_sequence"}, "\x1b[A", {}},
    {{"two_byte_character"}, "\xc4\x85", {}},
    {{"letter_with_arguments"}, "x", {"5", "6", "--", "--help", ""}},
    {{"ctrl_c_with_arguments"}, "\x03", {"-", "x"}},
    {{"ctrl_z_with_arguments"}, "\x1a", {"1"}},
    {{"ctrl_backslash_with_arguments"}, "\x1c", {"a b"}},
};

class KolejkaKey : public testing::TestWithParam<key_case> {};

TEST_P(KolejkaKey, OneKeyEndsItUnechoedAndRestoresTheTerminal) {
    const key_case& c = GetParam();
    pty_child p(command(c.args));
    const termios before = p.before();

    ASSERT_TRUE(p.wait_for(screen)) << "output so far: " << testing::PrintToString(p.out());
    ASSERT_TRUE(p.wait_keymode()) << "echo and line editing never went off";
    EXPECT_TRUE(p.running()) << "ended without a key";

    p.send(c.keys);
    ASSERT_TRUE(p.wait()) << "still waiting after the key";
    EXPECT_EQ(p.killed_by(), 0);
    EXPECT_EQ(p.status(), 0);
    // The key is not echoed and nothing follows the line.
    EXPECT_EQ(p.out(), screen);
    termios after = p.now();
    EXPECT_TRUE(same(after, before))
        << "before: " << describe(before) << "\nafter:  " << describe(after);
    // The rest of a key that sends several bytes is not left for the shell.
    EXPECT_EQ(p.unread(), "");
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaKey, testing::ValuesIn(keys), row_name());

// Every signal whose default action ends the program, met during the wait,
// leaves the terminal as it was found and still ends the program. (SIGKILL
// cannot be caught, so nothing can restore after it.)
struct signal_case : row {
    int sig;
};

const signal_case signals[] = {
    {{"hup"}, SIGHUP},       {{"int"}, SIGINT},     {{"quit"}, SIGQUIT}, {{"ill"}, SIGILL},
    {{"trap"}, SIGTRAP},     {{"abrt"}, SIGABRT},   {{"bus"}, SIGBUS},   {{"fpe"}, SIGFPE},
    {{"usr1"}, SIGUSR1},     {{"segv"}, SIGSEGV},   {{"usr2"}, SIGUSR2}, {{"pipe"}, SIGPIPE},
    {{"alrm"}, SIGALRM},     {{"term"}, SIGTERM},   {{"xcpu"}, SIGXCPU}, {{"xfsz"}, SIGXFSZ},
    {{"vtalrm"}, SIGVTALRM}, {{"prof"}, SIGPROF},   {{"sys"}, SIGSYS},
#ifdef __linux__
    {{"io"}, SIGIO},         {{"pwr"}, SIGPWR},
#endif
#ifdef SIGSTKFLT
    {{"stkflt"}, SIGSTKFLT},
#endif
    {{"rtmin"}, SIGRTMIN},   {{"rtmax"}, SIGRTMAX},
};

class KolejkaEndingSignal : public testing::TestWithParam<signal_case> {};

TEST_P(KolejkaEndingSignal, DuringTheWaitRestoresTheTerminal) {
    const signal_case& c = GetParam();
    // Under AddressSanitizer its own handlers would report these three
    // signals and exit instead of ending by them.
    pty_child p({"env", "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0", KOLEJKA});
    const termios before = p.before();
    ASSERT_TRUE(p.wait_keymode());

    p.signal(c.sig);
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.killed_by(), c.sig) << "status " << p.status();
    EXPECT_EQ(p.out(), screen);
    termios after = p.now();
    EXPECT_TRUE(same(after, before))
        << "before: " << describe(before) << "\nafter:  " << describe(after);
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaEndingSignal, testing::ValuesIn(signals), row_name());

// A stop from outside (kill -TSTP) puts the terminal back while the program
// is stopped; on continuing it waits in key mode again. After SIGSTOP, which
// no program sees, the shell puts its own mode back, and the continued
// program must still take its key mode again.
struct stop_case : row {
    int sig;
    int times;
};

const stop_case stops[] = {
    {{"tstp"}, SIGTSTP, 1},
    {{"tstp_three_times"}, SIGTSTP, 3},
    {{"stop_then_the_shell_sets_its_mode"}, SIGSTOP, 1},
};

class KolejkaStop : public testing::TestWithParam<stop_case> {};

TEST_P(KolejkaStop, PutsTheTerminalBackAndTakesKeyModeAgainOnContinue) {
    const stop_case& c = GetParam();
    pty_child p(command({}));
    const termios before = p.before();
    ASSERT_TRUE(p.wait_keymode());

    for (int i = 0; i < c.times; ++i) {
        p.signal(c.sig);
        ASSERT_TRUE(p.wait_stopped()) << "did not stop";
        if (c.sig == SIGSTOP) p.set(before);
        const termios stopped = p.now();
        EXPECT_TRUE(same(stopped, before))
            << "before:  " << describe(before) << "\nstopped: " << describe(stopped);
        p.signal(SIGCONT);
        ASSERT_TRUE(p.wait_keymode()) << "key mode not taken again";
    }
    EXPECT_TRUE(p.running()) << "ended without a key";
    p.send("x");
    ASSERT_TRUE(p.wait()) << "still waiting after the key";
    EXPECT_EQ(p.killed_by(), 0);
    EXPECT_EQ(p.status(), 0);
    EXPECT_EQ(p.out(), screen);
    const termios after = p.now();
    EXPECT_TRUE(same(after, before))
        << "before: " << describe(before) << "\nafter:  " << describe(after);
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaStop, testing::ValuesIn(stops), row_name());

// Keys typed ahead of the one read stay for whoever reads the terminal next:
// the wait takes one key, all the bytes it sends and no more.
struct ahead_case : row {
    std::string key;   // one keystroke's bytes
    std::string ahead; // typed with it, in the same write
    bool utf8;         // the terminal's input is UTF-8
};

const ahead_case aheads[] = {
    {{"letter_then_letters"}, "x", "abc", true},
    {{"enter_then_a_line"}, "\r", "ls\r", true},
    {{"ctrl_c_then_letters"}, "\x03", "yz", true},
    {{"escape_alone"}, "\x1b", "", true},
    {{"arrow_up_then_arrow_down"}, "\x1b[A", "\x1b[B", true},
    {{"ctrl_arrow_right_then_letter"}, "\x1b[1;5C", "q", true},
    {{"f1_then_letter"}, "\x1bOP", "q", true},
    {{"linux_console_f1_then_letter"}, "\x1b[[A", "q", true},
    {{"alt_x_then_letter"}, "\x1bx", "y", true},
    {{"alt_arrow_up_then_letter"}, "\x1b\x1b[A", "q", true},
    {{"two_byte_character_then_letter"}, "\xc4\x85", "x", true},
    {{"three_byte_character_twice"}, "\xe2\x82\xac", "\xe2\x82\xac", true},
    {{"four_byte_character_then_letter"}, "\xf0\x9f\x98\x80", "a", true},
    // U+FFFD: 0xBF, the last continuation byte, belongs to the key too.
    {{"replacement_character_then_letter"}, "\xef\xbf\xbd", "x", true},
    {{"alt_two_byte_character_then_letter"}, "\x1b\xc5\x82", "b", true},
    // On a terminal that does not say it sends UTF-8 (ISO 8859-2, say),
    // 0xC4 is a letter of its own.
    {{"latin2_letter_then_letter"}, "\xc4", "x", false},
};

class KolejkaTypedAhead : public testing::TestWithParam<ahead_case> {};

TEST_P(KolejkaTypedAhead, KeysAfterTheFirstStayUnread) {
    const ahead_case& c = GetParam();
    pty_child p(command({}), std::chrono::seconds(10), c.utf8);
    const termios before = p.before();
    ASSERT_TRUE(p.wait_keymode());

    p.send(c.key + c.ahead);
    ASSERT_TRUE(p.wait()) << "still waiting after the key";
    EXPECT_EQ(p.status(), 0);
    EXPECT_EQ(p.out(), screen);
    const termios after = p.now();
    EXPECT_TRUE(same(after, before))
        << "before: " << describe(before) << "\nafter:  " << describe(after);
    // The terminal turns a typed carriage return into a line feed (ICRNL),
    // in key mode as outside it.
    std::string left = c.ahead;
    std::replace(left.begin(), left.end(), '\r', '\n');
    EXPECT_EQ(testing::PrintToString(p.unread()), testing::PrintToString(left));
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaTypedAhead, testing::ValuesIn(aheads), row_name());

// With standard output on a pipe the line is not flushed by its line feed;
// it must still be out before the wait.
TEST(KolejkaPty, LineIsOutBeforeTheWaitWhenOutputIsAPipe) {
    pty_child p({"sh", "-c", "\"$0\" | cat", KOLEJKA});
    ASSERT_TRUE(p.wait_keymode());
    EXPECT_TRUE(p.wait_for(screen)) << "output so far: " << testing::PrintToString(p.out());
    p.send("x");
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.out(), screen);
    EXPECT_EQ(p.status(), 0);
}

} // namespace
