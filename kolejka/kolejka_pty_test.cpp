// The built program on a real pseudo-terminal, and with standard input
// redirected.
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty.h"
#include "run.h"

namespace {

const std::string line = "| 1 | 2 | 3 | 4 | 0 | \n";
// The terminal turns the line feed into carriage return and line feed.
const std::string screen = "| 1 | 2 | 3 | 4 | 0 | \r\n";

std::vector<std::string> command(const std::vector<std::string>& args) {
    std::vector<std::string> argv{KOLEJKA};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

struct key_case {
    const char* name;
    std::string keys; // typed at once, as one keystroke sends them
    std::vector<std::string> args;
};

const key_case keys[] = {
    {"letter", "x", {}},
    {"enter", "\r", {}},
    {"ctrl_c", "\x03", {}},
    {"ctrl_z", "\x1a", {}},
    {"ctrl_backslash", "\x1c", {}},
    {"ctrl_s", "\x13", {}},
    {"ctrl_v", "\x16", {}},
    {"ctrl_d", "\x04", {}},
    {"arrow_up_escape_sequence", "\x1b[A", {}},
    {"two_byte_character", "\xc4\x85", {}},
    {"letter_with_arguments", "x", {"5", "6", "--help", ""}},
    {"ctrl_c_with_arguments", "\x03", {"-", "x"}},
    {"ctrl_z_with_arguments", "\x1a", {"1"}},
    {"ctrl_backslash_with_arguments", "\x1c", {"a b"}},
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class key : public testing::TestWithParam<key_case> {};

TEST_P(key, one_key_ends_it_unechoed_and_restores_the_terminal) {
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
    EXPECT_TRUE(same(after, before)) << "before: " << describe(before)
                                     << "\nafter:  " << describe(after);
    // The rest of a key that sends several bytes is not left for the shell.
    EXPECT_EQ(p.unread(), "");
}

INSTANTIATE_TEST_SUITE_P(kolejka, key, testing::ValuesIn(keys),
                         [](const testing::TestParamInfo<key_case>& i) {
                             return std::string(i.param.name);
                         });

struct signal_case {
    const char* name;
    int sig;
};

const signal_case signals[] = {
    {"term", SIGTERM},
    {"hup", SIGHUP},
    {"int", SIGINT},
};

void PrintTo(const signal_case& c, std::ostream* os) { *os << c.name; }

class ending_signal : public testing::TestWithParam<signal_case> {};

TEST_P(ending_signal, during_the_wait_restores_the_terminal) {
    const signal_case& c = GetParam();
    pty_child p(command({}));
    const termios before = p.before();
    ASSERT_TRUE(p.wait_keymode());

    p.signal(c.sig);
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.killed_by(), c.sig) << "status " << p.status();
    EXPECT_EQ(p.out(), screen);
    termios after = p.now();
    EXPECT_TRUE(same(after, before)) << "before: " << describe(before)
                                     << "\nafter:  " << describe(after);
}

INSTANTIATE_TEST_SUITE_P(kolejka, ending_signal, testing::ValuesIn(signals),
                         [](const testing::TestParamInfo<signal_case>& i) {
                             return std::string(i.param.name);
                         });

// With standard output on a pipe the line is not flushed by its line feed;
// it must still be out before the wait.
TEST(kolejka_pty, line_is_out_before_the_wait_when_output_is_a_pipe) {
    pty_child p({"sh", "-c", "\"$0\" | cat", KOLEJKA});
    ASSERT_TRUE(p.wait_keymode());
    EXPECT_TRUE(p.wait_for(screen)) << "output so far: " << testing::PrintToString(p.out());
    p.send("x");
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.out(), screen);
    EXPECT_EQ(p.status(), 0);
}

// Without a terminal the program reads at most one byte and never waits for
// input that cannot come. `timeout` bounds a hang (status 137).
struct input_case {
    const char* name;
    const char* bytes; // standard input's contents; null: /dev/null
    bool closed;
};

const input_case inputs[] = {
    {"dev_null", nullptr, false},
    {"empty_file", "", false},
    {"one_byte", "x", false},
    {"several_lines", "abc\ndef\n", false},
    {"closed", nullptr, true},
};

void PrintTo(const input_case& c, std::ostream* os) { *os << c.name; }

class no_terminal : public testing::TestWithParam<input_case> {};

TEST_P(no_terminal, prints_the_line_and_ends) {
    const input_case& c = GetParam();
    tempdir dir;
    launch l;
    l.prefix = {"timeout", "-s", "KILL", "30"};
    l.argv = command({"x"});
    l.closed_input = c.closed;
    if (c.bytes != nullptr) l.input = dir.write("in", c.bytes);
    result r = run(l);
    EXPECT_EQ(r.out, line);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(kolejka, no_terminal, testing::ValuesIn(inputs),
                         [](const testing::TestParamInfo<input_case>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
