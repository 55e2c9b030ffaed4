// SPDX-License-Identifier: MIT
#include "message.h"

#include <cerrno>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "row.h"

using namespace mst::test;

namespace {

// ---------------------------------------------------------------------------
// File names as GNU tools show them in a diagnostic (C locale).

struct name_case : row {
    // Raw bytes handed to quote_name(). A std::string made from a literal, so the byte escapes in
    // the table arrive as single bytes and a NUL would end the name early.
    std::string file;
    // The complete expected text, quotes included; it is compared for equality, so a missing or
    // extra pair of quotes fails the case.
    std::string shown;
};

class MessageQuoteName : public testing::TestWithParam<name_case> {};

TEST_P(MessageQuoteName, ShowsTheNameAsGnuToolsDo) {
    EXPECT_EQ(quote_name(GetParam().file), GetParam().shown);
}

// The inner braces fill the row base with the case's label; then come file and shown. A special
// byte closes the open quotes, goes into $'...', and the quotes open again: bad, line feed, graph
// gives 'bad'$'\n''graph'. A name that starts with such a byte still begins with an empty pair ''.
// Neighbouring special bytes share one $'...', and those without a named escape take three octal
// digits: 0x01 is \001, 0xc4 is \304. Hash, tilde and a brace are paired with cases where their
// position or company leaves the name bare.
const name_case name_cases[] = {
    {{"plain"}, "DROZ1.DAT", "DROZ1.DAT"},
    {{"path_and_harmless_punctuation"}, "/tmp/a%+,-./]_z@x", "/tmp/a%+,-./]_z@x"},
    {{"empty"}, "", "''"},
    {{"blank"}, "my graph.txt", "'my graph.txt'"},
    {{"colon_would_run_into_the_line"}, "a:b", "'a:b'"},
    {{"shell_characters"},
     "a=b;c$d`e|f&g*h?i[j^k!l(m)n<o>p\"q\\r",
     "'a=b;c$d`e|f&g*h?i[j^k!l(m)n<o>p\"q\\r'"},
    {{"hash_and_tilde_only_at_the_start"}, "#a~b#", "'#a~b#'"},
    {{"hash_and_tilde_inside"}, "a#b~", "a#b~"},
    {{"brace_alone"}, "{", "'{'"},
    {{"brace_inside"}, "a{b}", "a{b}"},
    {{"single_quote_in_double_quotes"}, "it's a graph", "\"it's a graph\""},
    {{"single_quote_with_shell_characters"}, "it's $x", "'it'\\''s $x'"},
    {{"line_feed"}, "bad\ngraph", "'bad'$'\\n''graph'"},
    {{"leading_control_byte"}, "\ngraph", "''$'\\n''graph'"},
    {{"named_escapes"}, "\a\b\t\n\v\f\r", "''$'\\a\\b\\t\\n\\v\\f\\r'"},
    {{"other_bytes_in_octal"}, "\x01x\x7f\xc4\x85", "''$'\\001''x'$'\\177\\304\\205'"},
    {{"quote_then_line_feed"}, "'\n", "''\\'''$'\\n'"},
};

INSTANTIATE_TEST_SUITE_P(Message, MessageQuoteName, testing::ValuesIn(name_cases), row_name());

// ---------------------------------------------------------------------------
// Command-line arguments in a usage error or a note: quoted as file names
// are, so that no byte of them can break the line or pass for another line.

struct arg_case : row {
    // The function under test. A plain pointer fits because the message functions in the table
    // share this signature: program name first, then the raw argument. A function with other
    // parameters needs an adapter such as quoted().
    std::string (*line)(std::string_view program, std::string_view arg);
    std::string arg;
    std::string shown; // what follows "mstcli: "
};

class MessageArgument : public testing::TestWithParam<arg_case> {};

// One body serves several message functions. The equality check fixes the exact wording; the
// second check looks for raw line breaks on its own, so it would also catch a table row whose
// expected text held one by mistake. EXPECT_EQ does not stop the test, so both results are
// reported.
TEST_P(MessageArgument, QuotedInOneLine) {
    const arg_case& c = GetParam();
    const std::string line = c.line("mstcli", c.arg);
    EXPECT_EQ(line, "mstcli: " + c.shown);
    EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos);
}

// Gives quote_arg(), which takes no program name, the signature of arg_case::line. It puts
// "mstcli: " in front itself because the test expects that prefix on whatever the function
// returns.
std::string quoted(std::string_view, std::string_view arg) { return "mstcli: " + quote_arg(arg); }

// The rows show which quoting a message uses: unknown_option() leaves --frobnicate bare, while
// missing_value() puts quotes around --start-key. An argument with a line feed and a forged
// "mstcli: fake" must stay in one line, the feed written as $'\n'. A single quote alone gives
// double quotes, "it's", but in --trace=it's the equals sign is special too, so the result is
// '--trace=it'\''s'. The byte 0xb1 comes out as octal \261.
const arg_case arg_cases[] = {
    // quote_arg() always shows the quotes, and quote_name()'s escapes.
    {{"quoted_plain"}, quoted, "--trace", "'--trace'"},
    {{"quoted_empty"}, quoted, "", "''"},
    {{"quoted_with_a_blank"}, quoted, "1 2", "'1 2'"},
    {{"quoted_with_an_equals_sign"}, quoted, "--format=x", "'--format=x'"},
    {{"quoted_with_a_single_quote"}, quoted, "it's", "\"it's\""},
    {{"quoted_with_a_line_feed"}, quoted, "--foo\nmstcli: fake", "'--foo'$'\\n''mstcli: fake'"},
    {{"unknown_option_plain"},
     unknown_option,
     "--frobnicate",
     "unknown option --frobnicate (try mstcli --help)"},
    {{"unknown_option_with_a_line_feed"},
     unknown_option,
     "--foo\nmstcli: fake",
     "unknown option '--foo'$'\\n''mstcli: fake' (try mstcli --help)"},
    {{"unknown_option_with_a_carriage_return"},
     unknown_option,
     "-x\r",
     "unknown option '-x'$'\\r' (try mstcli --help)"},
    {{"missing_value"},
     missing_value,
     "--start-key",
     "option '--start-key' needs a value (try mstcli --help)"},
    {{"start_key_plain"}, bad_start_key, "1.5", "invalid start key '1.5' (try mstcli --help)"},
    {{"start_key_empty"}, bad_start_key, "", "invalid start key '' (try mstcli --help)"},
    {{"start_key_with_a_line_feed"},
     bad_start_key,
     "5\nmstcli: fake",
     "invalid start key '5'$'\\n''mstcli: fake' (try mstcli --help)"},
    {{"start_key_with_high_bytes"},
     bad_start_key,
     "\xb1",
     "invalid start key ''$'\\261' (try mstcli --help)"},
    {{"start_key_with_a_single_quote"},
     bad_start_key,
     "it's",
     "invalid start key \"it's\" (try mstcli --help)"},
    {{"format_plain"}, bad_format, "csv", "invalid format 'csv' (try mstcli --help)"},
    {{"format_with_a_line_feed"},
     bad_format,
     "a\nb",
     "invalid format 'a'$'\\n''b' (try mstcli --help)"},
    {{"format_with_a_single_quote"},
     bad_format,
     "it's",
     "invalid format \"it's\" (try mstcli --help)"},
    {{"trace_plain"}, bad_trace, "foo", "invalid trace 'foo' (try mstcli --help)"},
    {{"trace_empty"}, bad_trace, "", "invalid trace '' (try mstcli --help)"},
    {{"trace_with_a_line_feed"},
     bad_trace,
     "a\nb",
     "invalid trace 'a'$'\\n''b' (try mstcli --help)"},
    {{"trace_with_a_single_quote"},
     bad_trace,
     "it's",
     "invalid trace \"it's\" (try mstcli --help)"},
    {{"after_file_plain"},
     after_file_note,
     "--format=mtx",
     "note: '--format=mtx' after the file name is ignored; options go before it"},
    {{"after_file_with_a_line_feed"},
     after_file_note,
     "--format=a\nb",
     "note: '--format=a'$'\\n''b' after the file name is ignored; options go before it"},
    {{"after_file_with_a_single_quote"},
     after_file_note,
     "--trace=it's",
     "note: '--trace=it'\\''s' after the file name is ignored; options go before it"},
};

INSTANTIATE_TEST_SUITE_P(Message, MessageArgument, testing::ValuesIn(arg_cases), row_name());

// ---------------------------------------------------------------------------
// The one line, from each kind of refusal.

refusal at(refusal::found kind, wanted want, std::string head = "", std::string tail = "",
           bool gap = false) {
    // Fields not set below keep their defaults, among them error 0 and amount 0; a test that
    // depends on one of those sets it afterwards.
    refusal r;
    r.kind = kind;
    // One fixed place for the refusals built here, so that expected texts share ":3:7:". Line and
    // column differ, so swapping them in the message would show.
    r.line = 3;
    r.col = 7;
    r.want = want;
    r.head = std::move(head);
    r.tail = std::move(tail);
    // Passed through as given and not worked out from the lengths of head and tail: a row for a
    // shortened token has to ask for it.
    r.gap = gap;
    return r;
}

struct line_case : row {
    refusal r;
    std::string line;
};

class MessageLine : public testing::TestWithParam<line_case> {};

// The program and file names are plain ones that need no quoting, so a failure here points to the
// place, the wanted part or the found part of the line.
TEST_P(MessageLine, SaysWhereWhatWasExpectedAndWhatWasFound) {
    EXPECT_EQ(message("prog", "g.txt", GetParam().r), GetParam().line);
}

using item = wanted::item;
using found = refusal::found;

// The braces in at() fill wanted in member order: what, node, limit. So {item::target, 1, 3} reads
// "a target in 1..3 for node 1", and an item without a node still needs the 0 in the middle to
// reach limit. With gap set, "..." stands between head and tail, or after head when tail is empty;
// for junk it falls inside the quotes. Junk bytes are escaped in hex, unlike file names: a quote
// is \x27 and a backslash \x5c. The byte-order mark literal is split before "3" because a hex
// escape would take that digit as its own.
const line_case line_cases[] = {
    {{"node_count_at_end"},
     at(found::end, {item::node_count}),
     "prog: g.txt:3:7: expected a node count, found end of file"},
    {{"node_count_too_large"},
     at(found::number, {item::node_count_at_most, 0, 9999}, "12000"),
     "prog: g.txt:3:7: expected a node count of at most 9999, found 12000"},
    {{"node_count_negative"},
     at(found::number, {item::node_count_at_least, 0, 0}, "-1"),
     "prog: g.txt:3:7: expected a node count of 0 or more, found -1"},
    {{"edge_count_junk"},
     at(found::junk, {item::edge_count, 2}, "x"),
     "prog: g.txt:3:7: expected an edge count for node 2, found 'x'"},
    {{"edge_count_room"},
     at(found::number, {item::edge_count_room, 5, 3331}, "50000"),
     "prog: g.txt:3:7: expected an edge count of at most 3331 for node 5 (room left in the "
     "table), found 50000"},
    {{"target_range"},
     at(found::range, {item::target, 1, 3}, "99999999999"),
     "prog: g.txt:3:7: expected a target in 1..3 for node 1, found 99999999999 (outside the "
     "32-bit signed range)"},
    {{"number_too_long"},
     at(found::too_long, {item::node_count}, std::string(24, '0'), "", true),
     "prog: g.txt:3:7: expected a node count, found 000000000000000000000000... (longer than 64 "
     "characters)"},
    {{"weight_long_number_head_and_tail"},
     at(found::number, {item::weight, 4}, "000000000000", "000000012000", true),
     "prog: g.txt:3:7: expected a weight for node 4, found 000000000000...000000012000"},
    {{"junk_cut_short"},
     at(found::junk, {item::weight, 4}, "abcdefghijklmnopqrstuvwx", "", true),
     "prog: g.txt:3:7: expected a weight for node 4, found 'abcdefghijklmnopqrstuvwx...'"},
    {{"junk_bytes_escaped"},
     at(found::junk, {item::weight, 1}, "\x01\xc4\x85'\\"),
     "prog: g.txt:3:7: expected a weight for node 1, found '\\x01\\xc4\\x85\\x27\\x5c'"},
    {{"byte_order_mark"},
     at(found::bom, {item::node_count},
        "\xef\xbb\xbf"
        "3"),
     "prog: g.txt:3:7: expected a node count, found a UTF-8 byte-order mark"},
};

INSTANTIATE_TEST_SUITE_P(Message, MessageLine, testing::ValuesIn(line_cases), row_name());

// The refusal is built by hand and not with at(), since a file that never opened has no line or
// column. The expected reason is the system's text for ENOENT, so this case depends on the C
// library's wording and the locale.
TEST(Message, OpenFailureGivesTheReason) {
    refusal r;
    r.kind = refusal::found::no_open;
    r.error = ENOENT;
    EXPECT_EQ(message("mstcli", "my graph", r), "mstcli: 'my graph': No such file or directory");
}

// The kind of file is shown in brackets only when it is known: fifo adds "(a named pipe)", while
// other adds nothing. The same refusal is used twice with only the file field changed.
TEST(Message, FileThatIsNoRegularOneSaysWhatItIs) {
    refusal r;
    r.kind = refusal::found::not_regular;
    r.file = refusal::file_kind::fifo;
    EXPECT_EQ(message("mstlist", "DROZ1.DAT", r),
              "mstlist: DROZ1.DAT: Not a regular file (a named pipe)");
    r.file = refusal::file_kind::other;
    EXPECT_EQ(message("mstlist", "DROZ1.DAT", r), "mstlist: DROZ1.DAT: Not a regular file");
}

// A read error, unlike a failed open, happens at a place in the file, so the line keeps ":3:7:"
// and what was wanted, with the reason in brackets at the end. at() leaves error at 0, hence the
// separate assignment of EIO.
TEST(Message, ReadFaultGivesTheReason) {
    refusal r = at(found::fault, {item::weight, 2});
    r.error = EIO;
    EXPECT_EQ(message("mstcli", "g", r),
              "mstcli: g:3:7: expected a weight for node 2, found a read error "
              "(Input/output error)");
}

// The place stays outside the quotes: a name ending in a line feed closes with $'\n' and ":3:7:"
// follows directly.
TEST(Message, FileNameIsQuotedBeforeThePlace) {
    EXPECT_EQ(message("mstcli", "a b\n", at(found::end, {item::node_count})),
              "mstcli: 'a b'$'\\n':3:7: expected a node count, found end of file");
}

// The memory that --unbounded could not have, named by what it was for;
// no place in the file, since no number there was wrong.
TEST(Message, MemoryNamesWhatItWasFor) {
    // One refusal is changed step by step below, so each check relies on the kind and amount set
    // before it. The last check uses at() instead: its amount of 0 selects "to read it", and the
    // line and column it sets must not appear.
    refusal r;
    r.kind = found::memory;
    r.want.what = item::node_count;
    // Larger than 2147483647, so this passes only if the amount stays 64 bits wide all the way to
    // the text.
    r.amount = 3000000000LL;
    EXPECT_EQ(message("mstcli", "big graph", r),
              "mstcli: 'big graph': not enough memory for 3000000000 nodes");
    // The wanted item chooses the noun: node_count gives nodes, edge_count gives pairs.
    r.want.what = item::edge_count;
    r.amount = 8000001;
    EXPECT_EQ(message("mstcli", "g", r), "mstcli: g: not enough memory for 8000001 pairs");
    // The first pair or node that could not be had is one.
    r.amount = 1;
    EXPECT_EQ(message("mstcli", "g", r), "mstcli: g: not enough memory for 1 pair");
    r.want.what = wanted::item::node_count;
    EXPECT_EQ(message("mstcli", "g", r), "mstcli: g: not enough memory for 1 node");
    // Memory that reading any file takes.
    EXPECT_EQ(message("mstlist", "DROZ1.DAT", at(found::memory, {item::node_count})),
              "mstlist: DROZ1.DAT: not enough memory to read it");
}

// Only the refusals at the fixed tables' two limits point to --unbounded.
TEST(Message, LimitHintOnlyAtTheTablesLimits) {
    // Starts with a blank because it is appended to a finished refusal line.
    const std::string hint = " (mstcli --unbounded takes larger graphs)";
    EXPECT_EQ(limit_hint(at(found::number, {item::node_count_at_most, 0, 9999})), hint);
    EXPECT_EQ(limit_hint(at(found::number, {item::edge_count_room, 3, 12})), hint);
    // Same kind, node and limit as the case above; only the wanted item differs, so the item must
    // decide and not the mere presence of a limit.
    EXPECT_EQ(limit_hint(at(found::number, {item::target, 3, 12})), "");
    EXPECT_EQ(limit_hint(at(found::end, {item::edge_count, 3})), "");
    // A number past 32 bits gets no hint when the wanted item is a plain node_count, which carries
    // no table limit.
    EXPECT_EQ(limit_hint(at(found::range, {item::node_count})), "");
}

// One node and several take different words: "it ... it added" against "them; each added". The key
// appears three times in the line, and the second case uses the largest 32-bit signed value to
// show it printed in full.
TEST(Message, StartKeyNoteCountsTheNodes) {
    EXPECT_EQ(start_key_note("mstcli", 1, 1000),
              "mstcli: 1 node kept the start key 1000: no pair lighter than 1000 reached it; it "
              "added 1000 to the total");
    EXPECT_EQ(start_key_note("mstlist", 3, 2147483647),
              "mstlist: 3 nodes kept the start key 2147483647: no pair lighter than 2147483647 "
              "reached them; each added 2147483647 to the total");
}

TEST(Message, NotesNameTheFileAndThePlace) {
    EXPECT_EQ(trailing_note("mstcli", "my graph.txt", 12, 3),
              "mstcli: 'my graph.txt':12:3: note: text after the last node's block is ignored");
    // With a single pair "the first here" is dropped, since there is no other pair to tell it
    // from.
    EXPECT_EQ(one_way_note("mstlist", "DROZ1.DAT", 1, 2, 5),
              "mstlist: DROZ1.DAT:2:5: note: 1 pair is listed under one end only; it is followed "
              "only from the node that lists it");
    // The name "-" is shown bare, as a hyphen is harmless punctuation.
    EXPECT_EQ(one_way_note("mstcli", "-", 40000, 7, 1),
              "mstcli: -:7:1: note: 40000 pairs are listed under one end only, the first here; "
              "each is followed only from the node that lists it");
    // A place that could not be found again is left out, and so is what
    // would point at it.
    EXPECT_EQ(one_way_note("mstcli", "-", 3, 0, 0),
              "mstcli: -: note: 3 pairs are listed under one end only; each is followed only "
              "from the node that lists it");
    // Without a place the singular keeps its own wording, "it is followed", so the count and the
    // place are handled independently.
    EXPECT_EQ(one_way_note("mstcli", "-", 1, 0, 0),
              "mstcli: -: note: 1 pair is listed under one end only; it is followed only from "
              "the node that lists it");
}

} // namespace
