// SPDX-License-Identifier: MIT
// The Windows key read, run under Wine on a pseudo-terminal: Wine gives a
// console program started on a terminal a console of its own, which turns
// typed bytes into key events and draws the program's text with cursor
// moves. kolejka.exe and mstlist.exe of a Windows build folder wait there
// for a key as they would on a Windows console.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pty_child.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

const std::string queue_line = "| 1 | 2 | 3 | 4 | 0 |\n";
const std::string prompt = "Press any key to continue . . .";
const std::string triangle = "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n";

// The text a terminal shows for what Wine drew: a cursor move forward
// (ESC [ n C) is that many blanks, other control sequences and carriage
// returns change no text, and a line's blanks at its end are dropped.
std::string screen(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') continue;
        if (c == '\n') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += '\n';
            continue;
        }
        if (c != '\x1b') {
            out += c;
            continue;
        }
        if (i + 1 < raw.size() && raw[i + 1] == '[') {
            std::size_t j = i + 2;
            std::string param;
            while (j < raw.size() &&
                   ((raw[j] >= '0' && raw[j] <= '9') || raw[j] == ';' || raw[j] == '?'))
                param += raw[j++];
            if (j < raw.size() && raw[j] == 'C')
                out.append(param.empty() ? 1 : std::stoul(param), ' ');
            i = j;
        } else {
            ++i; // a two-byte sequence
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct wine_case : row {
    std::string exe;               // the program in the Windows build
    std::vector<std::string> args; // after the program's name
    std::string key;               // the bytes one key sends on the terminal
};

class WineConsole : public testing::TestWithParam<wine_case> {};

TEST_P(WineConsole, WaitsForOneKeyUnechoed) {
    const wine_case& c = GetParam();
    tempdir dir;
    dir.write("DROZ1.DAT", triangle); // mstlist reads it from its folder
    std::vector<std::string> argv = {"sh",
                                     "-c",
                                     "cd \"$0\" && exec \"$@\"",
                                     dir.path(),
                                     "env",
                                     std::string("WINEPREFIX=") + WINEPREFIX_DIR,
                                     "WINEDEBUG=-all",
                                     "WINEDLLOVERRIDES=mscoree,mshtml=",
                                     WINE,
                                     c.exe};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Wine may take seconds to start on a loaded machine.
    pty_child p(argv, std::chrono::seconds(60));

    // The line, or the prompt after the listing, is on the screen first.
    const bool queue = c.exe == KOLEJKA_EXE;
    auto drawn = [&](const std::string& raw) {
        const std::string s = screen(raw);
        return queue ? s == queue_line
                     : s.size() >= prompt.size() &&
                           s.compare(s.size() - prompt.size(), prompt.size(), prompt) == 0;
    };
    ASSERT_TRUE(p.wait_until(drawn)) << "screen so far:\n" << screen(p.out());

    // Without a key it keeps waiting.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(p.running()) << "returned without a key";
    const std::string before = screen(p.out());

    p.send(c.key);
    ASSERT_TRUE(p.wait()) << "still waiting after the key";
    EXPECT_EQ(p.status(), 0);
    // Nothing of the key on the screen: kolejka adds nothing, mstlist only
    // ends its prompt's line.
    EXPECT_EQ(screen(p.out()), queue ? before : before + "\n");
}

const wine_case wine_cases[] = {
    {{"kolejka_letter"}, KOLEJKA_EXE, {}, "q"},
    {{"kolejka_enter"}, KOLEJKA_EXE, {}, "\r"},
    // Two codes from _getch on Windows, read as one key.
    {{"kolejka_arrow_left"}, KOLEJKA_EXE, {}, "\x1b[D"},
    {{"kolejka_extra_arguments"}, KOLEJKA_EXE, {"x", "y z"}, "q"},
    {{"mstlist_letter"}, MSTLIST_EXE, {}, "q"},
    {{"mstlist_enter"}, MSTLIST_EXE, {}, "\r"},
    {{"mstlist_arrow_left"}, MSTLIST_EXE, {}, "\x1b[D"},
    {{"mstlist_extra_arguments"}, MSTLIST_EXE, {"x", "y z"}, "q"},
};

INSTANTIATE_TEST_SUITE_P(Wine, WineConsole, testing::ValuesIn(wine_cases), row_name());

} // namespace
