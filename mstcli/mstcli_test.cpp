// SPDX-License-Identifier: MIT
// Runs the built mstcli and checks everything it says.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "kruskal.h"
#include "random_graph.h"
#include "row.h"
#include "run.h"

#ifndef MSTCLI
#error "MSTCLI must name the built program"
#endif

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;
constexpr std::int32_t start_key = 1000;

// The notes on g.txt, at LINE:COL.
std::string after_at(const std::string& place) {
    return after_blocks_note("mstcli", "g.txt:" + place);
}
std::string one_way_at(const std::string& place, std::int64_t count) {
    return one_way_note("mstcli", "g.txt:" + place, count);
}

// The note on an option given after the file, which is ignored.
std::string late_note(const std::string& arg) { return late_option_note("mstcli", arg); }

// A run that printed the caption and this total, and noted the nodes that
// kept the start key, after the notes on the file.
void expect_total(const result& r, const std::string& total, std::int64_t kept = 0,
                  const std::string& notes = "", std::int64_t parts = 1) {
    EXPECT_EQ(r.out, mstcli_line(total));
    EXPECT_EQ(r.err, notes + kept_note("mstcli", kept, start_key, parts,
                                       notes.find("under one end only") != std::string::npos));
    EXPECT_EQ(r.status, 0);
}

class mstcli_runner {
protected:
    tempdir dir;

    // Writes the graph to a file of that name and runs mstcli on it, named
    // from its folder as the notes name it, the same on every platform.
    result total_of(const std::string& text, const std::string& name = "g.txt") {
        dir.write(name, text);
        return mstcli({name}, dir.path());
    }
};

class MstcliRun : public ::testing::Test, protected mstcli_runner {};

// ---------------------------------------------------------------------------
// Totals

struct total_case : row {
    std::string text;
    std::string total;
    std::int64_t kept = 0;  // nodes that kept the start key
    std::string notes = ""; // the notes on the file, named g.txt
    std::int64_t parts = 1; // the graph's parts, its pairs taken as undirected
};

// Names the row in test listings instead of dumping its bytes.
class MstcliTotal : public ::testing::TestWithParam<total_case>, protected mstcli_runner {};

TEST_P(MstcliTotal, PrintsTheCaptionAndTheTotal) {
    const total_case& c = GetParam();
    expect_total(total_of(c.text), c.total, c.kept, c.notes, c.parts);
}

std::string nodes_without_pairs(int n) {
    std::string text = std::to_string(n);
    for (int i = 0; i < n; ++i) text += " 0";
    return text;
}

const std::vector<total_case> total_cases = {
    {{"triangle"}, triangle, "3"},
    {{"zero_nodes"}, "0", "0"},
    {{"negative_node_count"}, "-3 1 2 3", "0", 0, empty_count_note("g.txt:1:4", -3)},
    // An edge list read as a graph data file: its first id is the count.
    {{"edge_list_from_0"}, "0 1 5\n1 2 7\n", "0", 0, empty_count_note("g.txt:1:3", 0)},
    {{"zero_count_then_blank_space"}, "0 \n\t\n", "0"},
    // The least 32-bit count: nothing may count down from it or add to it.
    {{"least_node_count"}, "-2147483648", "0"},
    {{"one_node_no_pairs"}, "1 0", "0"},
    {{"one_node_self_pairs"}, "1 2 1 5 1 -3", "0"},
    {{"two_nodes_no_pairs"}, "2 0 0", "1000", 1, "", 2},
    {{"five_nodes_no_pairs"}, nodes_without_pairs(5), "4000", 4, "", 5},
    {{"most_nodes_no_pairs"}, nodes_without_pairs(9999), "9998000", 9998, "", 9999},
    // Node 1 leaves first, and only its own list can lower a key then; the
    // pair still joins the two nodes into one part, so no note on parts.
    {{"one_way_pair_under_node_2"}, "2 0 1 1 5", "1000", 1, one_way_at("1:7", 1)},
    {{"one_way_pair_under_node_1"}, "2 1 2 5 0", "5", 0, one_way_at("1:5", 1)},
    {{"pair_under_both_ends"}, "2 1 2 5 1 1 5", "5"},
    {{"weight_1500_never_lowers"}, "3 1 2 1500 1 1 1500 0", "2000", 2, "", 2},
    {{"weight_1000_never_lowers"}, "3 1 2 1000 1 1 1000 0", "2000", 2, "", 2},
    {{"weight_999_lowers"}, "3 1 2 999 1 1 999 0", "1999", 1, "", 2},
    // Connected, but by pairs too heavy to lower a key: the start key's
    // note alone.
    {{"heavy_pairs_connect_every_node"}, "3 1 2 1500 2 1 1500 3 1000 1 2 1000", "2000", 2},
    {{"heavy_pair_to_a_node_that_joins"}, "3 1 2 5 2 1 5 3 7000 1 2 7000", "1005", 1},
    {{"equal_weights"}, "3 2 2 4 3 4 2 1 4 3 4 2 1 4 2 4", "8"},
    {{"negative_weights"}, "3 2 2 -5 3 -1 2 1 -5 3 -2 2 1 -1 2 -2", "-7"},
    // {1,2,3} by 1 and 2; {4,5} by 7 plus 1000 to join; {6} 1000 alone.
    {{"graph_in_parts"}, "6\n1 2 1\n2 1 1 3 2\n1 2 2\n1 5 7\n1 4 7\n0\n", "2010", 2, "", 3},
    {{"lighter_duplicate_wins"}, "2 2 2 9 2 3 2 1 9 1 3", "3"},
    // One-way pairs: the order of equal keys decides. After node 1 leaves,
    // nodes 2 and 3 both hold key 5; the one whose mod came first rises.
    {{"tie_node_3_leaves_first"}, "3 2 2 5 3 5 1 3 1 0", "10", 0, one_way_at("1:5", 3)},
    {{"tie_node_2_leaves_first"}, "3 2 3 5 2 5 1 3 1 0", "6", 0, one_way_at("1:5", 3)},
    // A 32-bit sum would wrap to 294967296.
    {{"total_beyond_32_bits"},
     "3 2 2 -2000000000 3 -2000000000 2 1 -2000000000 3 -2000000000"
     " 2 1 -2000000000 2 -2000000000",
     "-4000000000"},
    // A number ends at its first byte that is no digit; text glued to the
    // last number the file needs is never read.
    {{"last_weight_glued_to_a_fraction"},
     "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2.5",
     "3",
     0,
     after_at("4:10")},
    // Read as weight 0, which makes node 2 join from node 3 at 0; the pair
    // 3 2 0 is then one-way, since node 2 lists 3 at 2.
    {{"last_weight_written_in_hex"},
     "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 0x10",
     "1",
     0,
     after_at("4:10") + one_way_at("3:7", 2)},
    {{"least_weights"},
     "3 2 2 -2147483648 3 -2147483648 2 1 -2147483648 3 -2147483648"
     " 2 1 -2147483648 2 -2147483648",
     "-4294967296"},
};

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliTotal, ::testing::ValuesIn(total_cases), row_name());

TEST_F(MstcliRun, CaptionLetterIsOneLatin2Byte) {
    const result r = total_of(triangle);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\xb1'), 1);
    EXPECT_EQ(r.out.find("\xc4\x85"), std::string::npos);
    const std::size_t at = r.out.find("rozpinaj");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.out.substr(at + 8), "\xb1"
                                    "cego: 3\n");
    EXPECT_EQ(std::count_if(r.out.begin(), r.out.end(), [](char ch) { return (ch & 0x80) != 0; }),
              1)
        << "every other byte is ASCII";
}

// The line as written: on Windows text mode puts a CR before the line feed
// and changes nothing else, the 0xB1 included.
TEST_F(MstcliRun, LineBytesAsWritten) {
    launch l;
    l.argv = {prog, dir.write("g.txt", triangle)};
    l.raw = true;
    const result r = run(l);
    EXPECT_EQ(r.out, native_lines(mstcli_line("3")));
    EXPECT_EQ(r.status, 0);
}

TEST_F(MstcliRun, FurtherArgumentsAreIgnored) {
    const std::string path = dir.write("g.txt", triangle);
    const result one = mstcli({path});
    const result more = mstcli({path, dir.path() + "/none.txt", "--help", ""});
    EXPECT_EQ(more.out, one.out);
    EXPECT_EQ(more.err, late_note("--help"));
    EXPECT_EQ(more.status, 0);
}

// Characters that a shell or the Windows command processor would act on;
// none that Windows forbids in a file name (| * ? < > : " \).
TEST_F(MstcliRun, FileNameWithBlanksAndShellCharacters) {
    expect_total(total_of(triangle, "my graph $HOME; ls & `id` %PATH% ^x (1) 'a'.txt"), "3");
}

TEST_F(MstcliRun, NoFileNamedGivesTheUsage) {
    const result r = mstcli({});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Podaj plik z dnymi:\n" + prog + " plik_danych\n");
    EXPECT_EQ(r.status, 1);
}

// ---------------------------------------------------------------------------
// The file operand: "-" is standard input, "--" ends the options, and an
// argument that looks like an option is refused unless "--" or "./" comes
// first. Each case runs in a folder of its own holding the named files.

struct operand_case : row {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
    std::string input;         // file of the folder on standard input; "": none
    bool closed_input = false; // standard input closed
    std::string out;           // the total printed, or "" when none
    std::string err;
    int status = 0;
};

class MstcliOperand : public ::testing::TestWithParam<operand_case>, protected mstcli_runner {};

TEST_P(MstcliOperand, NamesTheFileOrStandardInput) {
    const operand_case& c = GetParam();
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    launch l;
    l.argv = c.args;
    l.argv.insert(l.argv.begin(), prog);
    l.dir = dir.path();
    if (!c.input.empty()) {
        l.in = stdin_kind::file;
        l.input = dir.path() + "/" + c.input;
    }
    if (c.closed_input) l.in = stdin_kind::closed;
    const result r = run(l);
    EXPECT_EQ(r.out, c.out.empty() ? "" : mstcli_line(c.out));
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

const std::string usage = "Podaj plik z dnymi:\n" + prog + " plik_danych\n";
// clang-format off
const std::vector<operand_case> operand_cases = {
    {{"dash_reads_standard_input"}, {"-"}, {{"g.txt", triangle}}, "g.txt", false, "3", "", 0},
    {{"dash_after_double_dash"}, {"--", "-"}, {{"g.txt", triangle}}, "g.txt", false, "3", "", 0},
    {{"dash_on_a_graph_in_parts"}, {"-"}, {{"g.txt", "2\n1 2"}}, "g.txt", false, "",
     "mstcli: -:2:4: expected a weight for node 1, found end of file\n", 2},
    {{"dash_on_empty_input"}, {"-"}, {}, "", false, "",
     "mstcli: -:1:1: expected a node count, found end of file\n", 2},
    {{"dash_on_closed_input"}, {"-"}, {}, "", true, "", "mstcli: -: Bad file descriptor\n", 2},
    {{"file_named_dash"}, {"./-"}, {{"-", triangle}}, "", false, "3", "", 0},
    {{"file_named_help_after_double_dash"}, {"--", "--help"}, {{"--help", triangle}}, "", false,
     "3", "", 0},
    {{"file_named_help_by_path"}, {"./--help"}, {{"--help", triangle}}, "", false, "3", "", 0},
    {{"file_named_like_an_option"}, {"--", "-x"}, {{"-x", triangle}}, "", false, "3", "", 0},
    {{"double_dash_alone_gives_the_usage"}, {"--"}, {}, "", false, "", usage, 1},
    {{"unknown_short_option"}, {"-x", "g.txt"}, {{"g.txt", triangle}}, "", false, "",
     "mstcli: unknown option -x (try mstcli --help)\n", 1},
    {{"unknown_long_option"}, {"--frobnicate"}, {}, "", false, "",
     "mstcli: unknown option --frobnicate (try mstcli --help)\n", 1},
    // Only arguments before the file are options; one after it is ignored
    // with a note, quoted as given, and so is each of its forms.
    {{"help_after_the_file_is_ignored"}, {"g.txt", "--help"}, {{"g.txt", triangle}}, "", false,
     "3", late_note("--help"), 0},
    {{"version_after_the_file"}, {"g.txt", "--version"}, {{"g.txt", triangle}}, "", false, "3",
     late_note("--version"), 0},
    {{"edges_after_the_file"}, {"g.txt", "--edges"}, {{"g.txt", triangle}}, "", false, "3",
     late_note("--edges"), 0},
    {{"dot_after_the_file"}, {"g.txt", "--dot"}, {{"g.txt", triangle}}, "", false, "3",
     late_note("--dot"), 0},
    {{"trace_after_the_file"}, {"g.txt", "--trace"}, {{"g.txt", triangle}}, "", false, "3",
     late_note("--trace"), 0},
    {{"trace_with_words_after_the_file"}, {"g.txt", "--trace=heap,pairs"}, {{"g.txt", triangle}},
     "", false, "3", late_note("--trace=heap,pairs"), 0},
    {{"unbounded_after_the_file"}, {"g.txt", "--unbounded"}, {{"g.txt", triangle}}, "", false,
     "3", late_note("--unbounded"), 0},
    // The word after --start-key is its value, not looked at, option or not.
    {{"start_key_after_the_file"}, {"g.txt", "--start-key", "--edges"}, {{"g.txt", triangle}}, "",
     false, "3", late_note("--start-key"), 0},
    {{"start_key_glued_after_the_file"}, {"g.txt", "--start-key=2147483647"},
     {{"g.txt", triangle}}, "", false, "3", late_note("--start-key=2147483647"), 0},
    {{"start_key_last_after_the_file"}, {"g.txt", "--start-key"}, {{"g.txt", triangle}}, "",
     false, "3", late_note("--start-key"), 0},
    {{"each_option_after_the_file_in_order"},
     {"--", "g.txt", "--dot", "x", "--frob", "-", "--unbounded", "--edges"},
     {{"g.txt", triangle}}, "", false, "3",
     late_note("--dot") + late_note("--unbounded") + late_note("--edges"), 0},
    // The graph's parts are noted after the start key's note and before
    // the options after the file.
    {{"parts_note_before_the_late_options"}, {"g.txt", "--edges"}, {{"g.txt", "3 0 0 0"}}, "",
     false, "2000", kept_note("mstcli", 2, 1000, 3) + late_note("--edges"), 0},
    // No note on what is no option of the program, nor when the run ends
    // before it prints: a refusal or a usage error stays one line.
    {{"unknown_after_the_file_no_note"}, {"g.txt", "--x", "-e", "--edge", "--dots", "---edges"},
     {{"g.txt", triangle}}, "", false, "3", "", 0},
    {{"refused_file_no_note"}, {"g.txt", "--trace"}, {{"g.txt", "2\n1 2"}}, "", false, "",
     "mstcli: g.txt:2:4: expected a weight for node 1, found end of file\n", 2},
    {{"usage_error_no_note"}, {"--edges", "--dot", "g.txt", "--trace"}, {{"g.txt", triangle}}, "",
     false, "", "mstcli: --edges and --dot cannot be used together (try mstcli --help)\n", 1},
    {{"bad_start_key_no_note"}, {"--start-key", "x", "g.txt", "--trace"}, {{"g.txt", triangle}},
     "", false, "", "mstcli: invalid start key 'x' (try mstcli --help)\n", 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Arguments, MstcliOperand, ::testing::ValuesIn(operand_cases), row_name());

struct example_case : row {
    std::string total;
    std::int64_t kept;
};

class MstcliExample : public ::testing::TestWithParam<example_case>, protected mstcli_runner {};

TEST_P(MstcliExample, SampleGivesItsTotal) {
    const std::string path = std::string(EXAMPLES) + "/" + GetParam().name + ".txt";
    expect_total(mstcli({path}), GetParam().total, GetParam().kept, "",
                 parts_of(parse_graph(slurp(path))));
}

INSTANTIATE_TEST_SUITE_P(Examples, MstcliExample,
                         ::testing::Values(example_case{{"triangle"}, "3", 0},
                                           example_case{{"roads"}, "182", 0},
                                           example_case{{"islands"}, "2015", 2}),
                         row_name());

// ---------------------------------------------------------------------------
// Refusals: one line on standard error, nothing on standard output, status 2.

struct bad_case : row {
    std::string text;
    std::string error; // what follows "mstcli: FILE"
};

class MstcliBad : public ::testing::TestWithParam<bad_case>, protected mstcli_runner {};

TEST_P(MstcliBad, RefusesInOneLine) {
    const bad_case& c = GetParam();
    const std::string path = dir.write("bad graph.txt", c.text);
    const result r = mstcli({path});
    EXPECT_EQ(r.err, "mstcli: '" + path + "'" + c.error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

const std::vector<bad_case> bad_cases = {
    {{"empty_file"}, "", ":1:1: expected a node count, found end of file"},
    {{"node_count_not_a_number"}, "x", ":1:1: expected a node count, found 'x'"},
    // Text glued to a number where another has to follow is where that one
    // would start.
    {{"fraction_before_the_last_block"},
     "3\n2 2 5 3 1\n2 1 5 3 2.5\n2 1 1 2 2",
     ":3:10: expected an edge count for node 3, found '.5'"},
    {{"too_many_nodes"},
     "10000",
     ":1:1: expected a node count of at most 9999, found 10000 (mstcli --unbounded takes larger "
     "graphs)"},
    {{"block_missing"}, "3\n0\n0\n", ":4:1: expected an edge count for node 3, found end of file"},
    {{"count_beyond_the_table"},
     "5 50000 1 1",
     ":1:3: expected an edge count of at most 33331 for node 1 (room left in the "
     "table), found 50000 (mstcli --unbounded takes larger graphs)"},
    {{"target_outside_the_nodes"},
     "3\n0\n1 7 1\n0\n",
     ":3:3: expected a target in 1..3 for node 2, found 7"},
    {{"target_n_plus_one"},
     "3\n1 4 7\n0\n0\n",
     ":2:3: expected a target in 1..3 for node 1, found 4"},
    {{"weight_missing"}, "2\n1 2", ":2:4: expected a weight for node 1, found end of file"},
    {{"weight_beyond_32_bits"},
     "2\n1 2 -2147483649\n1 1 5",
     ":2:5: expected a weight for node 1, found -2147483649 (outside the 32-bit "
     "signed range)"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliBad, ::testing::ValuesIn(bad_cases), row_name());

// ---------------------------------------------------------------------------
// File names in a refusal are quoted as GNU tools quote them, so that every
// name reads back unambiguously and the line stays one line.

struct name_case : row {
    std::string file;  // relative to the working directory; empty: none
    std::string shown; // the name as the line shows it
};

class MstcliName : public ::testing::TestWithParam<name_case>, protected mstcli_runner {};

TEST_P(MstcliName, IsQuotedInTheLine) {
    const name_case& c = GetParam();
    launch l;
    l.argv = {prog, c.file};
    l.dir = dir.path();
    if (c.file.empty()) {
        const result r = run(l);
        EXPECT_EQ(r.err, "mstcli: " + c.shown + ": No such file or directory\n");
        EXPECT_EQ(r.status, 2);
        return;
    }
    dir.write(c.file, "2\n1 2");
    const result r = run(l);
    EXPECT_EQ(r.err,
              "mstcli: " + c.shown + ":2:4: expected a weight for node 1, found end of file\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// Names with control characters or a colon, which Windows forbids:
// mstcli_posix_test.cpp.
const std::vector<name_case> name_cases = {
    {{"plain"}, "graph-1.txt", "graph-1.txt"},
    {{"blanks"}, "my graph.txt", "'my graph.txt'"},
    {{"single_quote"}, "it's.txt", "\"it's.txt\""},
    {{"quote_and_dollar"}, "it's $HOME", "'it'\\''s $HOME'"},
    {{"empty"}, "", "''"},
};

INSTANTIATE_TEST_SUITE_P(Names, MstcliName, ::testing::ValuesIn(name_cases), row_name());

// Named relative to the working directory: a Windows path, with its drive
// and backslashes, would be quoted.
TEST_F(MstcliRun, MissingFileIsRefused) {
    launch l;
    l.argv = {prog, "none.txt"};
    l.dir = dir.path();
    const result r = run(l);
    EXPECT_EQ(r.err, "mstcli: none.txt: No such file or directory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

TEST_F(MstcliRun, DirectoryIsRefused) {
    std::filesystem::create_directory(dir.path() + "/sub");
    launch l;
    l.argv = {prog, "sub"};
    l.dir = dir.path();
    const result r = run(l);
    EXPECT_EQ(r.err, "mstcli: sub: Is a directory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// ---------------------------------------------------------------------------
// Seeded random graphs, every edge listed under both ends, laid out with odd
// blanks, signs and zeros, against a reference that never runs Prim: two
// nodes are joined at min(lightest listed weight, 1000), 1000 where nothing
// joins them.

using edge = weighted_edge;

// Every edge under both of its ends, now and then one to its own node or
// one that joins the ends of an earlier edge; an empty block's count is now
// and then negative, and text may follow the last block.
random_graph make_graph(std::mt19937& rng, int n, int pairs, bool spanning) {
    return make_random_graph(rng, {.n = n,
                                   .pairs = pairs,
                                   .weights = around(start_key),
                                   .self = 20,
                                   .repeat = 10,
                                   .spanning = spanning,
                                   .odd_layout = true,
                                   .negative_counts = 4,
                                   .text_after = true});
}

// The note on the text after the blocks, if any.
std::string trail_of(const random_graph& g) { return g.after.empty() ? "" : after_at(g.after); }

std::int32_t capped(std::int32_t w) { return std::min<std::int32_t>(w, 1000); }

// Kruskal over the listed edges lighter than 1000; every other join of two
// parts costs 1000, and every part but node 1's is entered by one node that
// keeps the start key.
forest reference(const random_graph& g) { return kruskal(g.file.n, g.edges, 1000); }

// Tries every set of n - 1 node pairs of the complete graph that has no
// cycle, and keeps the lightest.
std::int64_t brute_force(const random_graph& g) {
    constexpr int most = 8;
    const int n = g.file.n;
    if (n > most) throw std::invalid_argument("brute force takes at most 8 nodes");
    std::array<std::array<std::int32_t, most + 1>, most + 1> c;
    for (auto& row : c) row.fill(1000);
    for (const edge& x : g.edges) {
        c[x.a][x.b] = std::min(c[x.a][x.b], capped(x.w));
        c[x.b][x.a] = c[x.a][x.b];
    }
    std::vector<std::pair<int, int>> all;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) all.emplace_back(a, b);

    using parts = std::array<int, most + 1>; // parts[v]: v's part so far
    std::int64_t best = INT64_MAX;
    auto choose = [&](auto& self, std::size_t from, int chosen, std::int64_t w,
                      const parts& part) -> void {
        if (chosen == n - 1) {
            best = std::min(best, w);
            return;
        }
        for (std::size_t i = from; i < all.size(); ++i) {
            const auto [a, b] = all[i];
            if (part[a] == part[b]) continue;
            parts joined = part;
            for (int& p : joined)
                if (p == part[b]) p = part[a];
            self(self, i + 1, chosen + 1, w + c[a][b], joined);
        }
    };
    parts start;
    std::iota(start.begin(), start.end(), 0);
    choose(choose, 0, 0, 0, start);
    return best;
}

TEST_F(MstcliRun, SmallRandomGraphsMatchKruskalAndBruteForce) {
    std::mt19937 rng(20240531);
    for (int round = 0; round < 12; ++round) {
        const int n = static_cast<int>(rng() % 7) + 1;
        const int pairs = static_cast<int>(rng() % static_cast<unsigned>(3 * n + 1));
        const random_graph g = make_graph(rng, n, pairs, rng() % 2 == 0);
        SCOPED_TRACE("round " + std::to_string(round) + ", file:\n" + g.text);
        const forest want = reference(g);
        ASSERT_EQ(brute_force(g), want.total);
        const result r = total_of(g.text);
        ASSERT_EQ(r.err,
                  trail_of(g) + kept_note("mstcli", want.parts - 1, start_key, parts_of(g.file)));
        ASSERT_EQ(r.out, mstcli_line(std::to_string(want.total)));
    }
}

TEST_F(MstcliRun, LargestRandomGraphsMatchKruskal) {
    std::mt19937 rng(7);
    for (const bool spanning : {false, true}) {
        // 9999 nodes and 30000 pairs fill the table to its last slot.
        const random_graph g = make_graph(rng, 9999, 30000, spanning);
        SCOPED_TRACE(spanning ? "spanning" : "in parts");
        const forest want = reference(g);
        const result r = total_of(g.text);
        ASSERT_EQ(r.err,
                  trail_of(g) + kept_note("mstcli", want.parts - 1, start_key, parts_of(g.file)));
        EXPECT_EQ(r.out, mstcli_line(std::to_string(want.total)));
    }
}

} // namespace
