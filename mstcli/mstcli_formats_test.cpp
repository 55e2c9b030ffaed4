// SPDX-License-Identifier: MIT
// mstcli --format, --forest and --plain: edge lists, DIMACS and Matrix
// Market files, refused at their places; graphs in each form against a
// Kruskal reference in every output mode, and the same graph in every form
// alike to the byte.

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "kruskal.h"
#include "row.h"
#include "run.h"

#ifndef MSTCLI
#error "MSTCLI must name the built program"
#endif

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;

// mstcli in the folder dir, on its file g.txt where args say FILE.
result in_dir(const tempdir& dir, std::vector<std::string> args) {
    for (std::string& a : args)
        if (a == "FILE") a = "g.txt";
    args.insert(args.begin(), prog);
    return run_args(std::move(args), dir.path());
}

std::string forest_note(int trees) {
    if (trees < 2) return "";
    return "mstcli: note: the total is that of a minimum spanning forest of " +
           std::to_string(trees) + " trees\n";
}

// ---------------------------------------------------------------------------
// Refusals: one line at the place of the fault, nothing on standard output,
// status 2.

struct refusal_case : row {
    std::string format;
    std::string text;
    std::string error; // what follows "mstcli: g.txt"
};

class MstcliFormatRefusal : public testing::TestWithParam<refusal_case> {};

TEST_P(MstcliFormatRefusal, SaysWhereAndWhat) {
    const refusal_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", c.text);
    const char* const modes[] = {"", "--edges", "--dot", "--trace"};
    for (std::size_t m = sample_offset(c); m < std::size(modes); m += sample_step) {
        const char* mode = modes[m];
        std::vector<std::string> args = {"--format=" + c.format, "FILE"};
        if (*mode) args.insert(args.begin(), mode);
        const result r = in_dir(dir, args);
        SCOPED_TRACE(mode);
        EXPECT_EQ(r.err, "mstcli: g.txt" + c.error + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 2);
    }
}

const std::string mm = "%%MatrixMarket matrix coordinate ";

// Words of 64 and 65 bytes: the reader reads 64 bytes of a word that is no
// number, so the first shows whole (its head and tail) and the second only
// as its head.
const std::string word_64 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789xy";
const std::string word_65 = word_64 + "z";

// clang-format off
const refusal_case refusal_cases[] = {
    // Edge lists.
    {{"edges_header_line"}, "edges", "source target weight\n0 1 2\n",
     ":1:1: expected a node id in 0..2147483647, found 'source'"},
    {{"edges_float_weight"}, "edges", "0 1 2\n1 2 0.5\n",
     ":2:5: expected a 32-bit integer weight, found '0.5'"},
    {{"edges_weight_in_exponent_form"}, "edges", "0 1 1e3\n",
     ":1:5: expected a 32-bit integer weight, found '1e3'"},
    {{"edges_fourth_field"}, "edges", "0 1 2 9\n",
     ":1:7: expected the end of the line, found '9'"},
    {{"edges_comment_after_the_fields"}, "edges", "0 1 2 # a road\n",
     ":1:7: expected the end of the line, found '#'"},
    {{"edges_id_past_2147483647"}, "edges", "0 1 2\n0 2147483648 1\n",
     ":2:3: expected a node id in 0..2147483647, found 2147483648 (outside the 32-bit signed range)"},
    {{"edges_negative_id"}, "edges", "-1 2\n",
     ":1:1: expected a node id in 0..2147483647, found -1"},
    {{"edges_weight_past_32_bits"}, "edges", "0 1 -2147483649\n",
     ":1:5: expected a 32-bit integer weight, found -2147483649 (outside the 32-bit signed range)"},
    {{"edges_id_glued_to_text"}, "edges", "0 1a 2\n",
     ":1:3: expected a node id in 0..2147483647, found '1a'"},
    {{"edges_two_commas"}, "edges", "0,,1\n", ":1:3: expected a node id in 0..2147483647, found ','"},
    {{"edges_comma_before_the_line_end"}, "edges", "0,1,\n",
     ":1:5: expected a 32-bit integer weight, found end of line"},
    {{"edges_one_id"}, "edges", "0 1\n7\n", ":2:2: expected a node id in 0..2147483647, found end of line"},
    {{"edges_one_id_at_the_end"}, "edges", "0 1\n7", ":2:2: expected a node id in 0..2147483647, found end of file"},
    // A CR ends a line only before a LF.
    {{"edges_cr_alone"}, "edges", "0 1 2\r3 4\n",
     ":1:6: expected the end of the line, found '\\x0d'"},
    {{"edges_cr_alone_at_a_line_start"}, "edges", "0 1 2\n\r3 4 5\n",
     ":2:1: expected a node id in 0..2147483647, found '\\x0d'"},
    {{"edges_word_of_64_bytes"}, "edges", "0 " + word_64 + "\n",
     ":1:3: expected a node id in 0..2147483647, found 'abcdefghijkl...0123456789xy'"},
    {{"edges_word_of_65_bytes"}, "edges", "0 " + word_65 + "\n",
     ":1:3: expected a node id in 0..2147483647, found 'abcdefghijklmnopqrstuvwx...'"},
    {{"edges_other_whitespace"}, "edges", "0\v1\n",
     ":1:1: expected a node id in 0..2147483647, found '0\\x0b1'"},
    {{"edges_byte_order_mark"}, "edges", "\xef\xbb\xbf" "0 1 2\n",
     ":1:1: expected a node id in 0..2147483647, found a UTF-8 byte-order mark"},
    // DIMACS.
    {{"dimacs_arc_before_the_problem_line"}, "dimacs", "c roads\na 1 2 3\np sp 2 1\n",
     ":2:1: expected the problem line 'p sp N M', found 'a'"},
    {{"dimacs_id_past_n"}, "dimacs", "p sp 3 2\na 1 2 3\na 1 4 3\n",
     ":3:5: expected a node id in 1..3, found 4"},
    {{"dimacs_id_0"}, "dimacs", "p sp 3 1\na 0 1 3\n", ":2:3: expected a node id in 1..3, found 0"},
    {{"dimacs_float_weight"}, "dimacs", "p sp 2 1\na 1 2 1.5\n",
     ":2:7: expected a 32-bit integer weight, found '1.5'"},
    {{"dimacs_weight_missing"}, "dimacs", "p sp 2 1\na 1 2\n",
     ":2:6: expected a 32-bit integer weight, found end of line"},
    {{"dimacs_fourth_number"}, "dimacs", "p sp 2 1\na 1 2 3 4\n",
     ":2:9: expected the end of the line, found '4'"},
    {{"dimacs_second_problem_line"}, "dimacs", "p sp 2 0\np sp 2 0\n",
     ":2:1: expected an arc line 'a U V W', found 'p'"},
    {{"dimacs_other_problem"}, "dimacs", "p max 2 1\n",
     ":1:3: expected 'sp' (a shortest-path problem), found 'max'"},
    {{"dimacs_problem_line_ends_after_p"}, "dimacs", "p\n",
     ":1:2: expected 'sp' (a shortest-path problem), found end of line"},
    {{"dimacs_no_problem_line"}, "dimacs", "c only a comment\n",
     ":2:1: expected the problem line 'p sp N M', found end of file"},
    {{"dimacs_unknown_line"}, "dimacs", "p sp 2 1\nx 1 2 3\n",
     ":2:1: expected an arc line 'a U V W', found 'x'"},
    {{"dimacs_comment_word_too_long"}, "dimacs", "comment\n",
     ":1:1: expected the problem line 'p sp N M', found 'comment'"},
    {{"dimacs_negative_node_count"}, "dimacs", "p sp -1 0\n",
     ":1:6: expected a node count of 0 or more, found -1"},
    {{"dimacs_too_many_nodes"}, "dimacs", "p sp 1073741824 0\n",
     ":1:6: expected a node count of at most 1073741823, found 1073741824"},
    {{"dimacs_negative_arc_count"}, "dimacs", "p sp 2 -1\n",
     ":1:8: expected an arc count of 0 or more, found -1"},
    // Matrix Market.
    {{"mtx_real_values"}, "mtx", mm + "real general\n2 2 1\n1 2 1.5\n",
     ":1:34: expected 'integer' or 'pattern', found 'real'"},
    {{"mtx_complex_values"}, "mtx", mm + "complex general\n",
     ":1:34: expected 'integer' or 'pattern', found 'complex'"},
    {{"mtx_array"}, "mtx", "%%MatrixMarket matrix array integer general\n",
     ":1:23: expected 'coordinate', found 'array'"},
    {{"mtx_skew_symmetric"}, "mtx", mm + "integer skew-symmetric\n",
     ":1:42: expected 'general' or 'symmetric', found 'skew-symmetric'"},
    {{"mtx_hermitian"}, "mtx", mm + "integer hermitian\n",
     ":1:42: expected 'general' or 'symmetric', found 'hermitian'"},
    {{"mtx_vector"}, "mtx", "%%MatrixMarket vector coordinate integer general\n",
     ":1:16: expected 'matrix', found 'vector'"},
    {{"mtx_header_ends_after_matrix"}, "mtx", "%%MatrixMarket matrix\n",
     ":1:22: expected 'coordinate', found end of line"},
    {{"mtx_no_header"}, "mtx", "3 3 0\n",
     ":1:1: expected the header '%%MatrixMarket matrix coordinate ...', found '3'"},
    {{"mtx_short"}, "mtx", mm + "integer general\n3 3 3\n1 2 1\n2 3 1\n",
     ":5:1: expected 1 more entry (the size line claims 3), found end of file"},
    {{"mtx_short_by_two"}, "mtx", mm + "integer general\n3 3 3\n1 2 1",
     ":3:6: expected 2 more entries (the size line claims 3), found end of file"},
    {{"mtx_long"}, "mtx", mm + "integer general\n% c\n3 3 1\n1 2 1\n\n2 3 1\n",
     ":6:1: expected the end of the file after 1 entry, found '2'"},
    {{"mtx_not_square"}, "mtx", mm + "pattern general\n3 4 1\n",
     ":2:3: expected a column count of 3 (a square matrix), found 4"},
    {{"mtx_row_past_r"}, "mtx", mm + "integer general\n3 3 1\n4 1 1\n",
     ":3:1: expected a node id in 1..3, found 4"},
    {{"mtx_column_0"}, "mtx", mm + "integer general\n3 3 1\n1 0 1\n",
     ":3:3: expected a node id in 1..3, found 0"},
    {{"mtx_float_value"}, "mtx", mm + "integer symmetric\n3 3 1\n2 1 1.5\n",
     ":3:5: expected a 32-bit integer weight, found '1.5'"},
    {{"mtx_pattern_with_a_value"}, "mtx", mm + "pattern general\n3 3 1\n1 2 5\n",
     ":3:5: expected the end of the line, found '5'"},
    {{"mtx_negative_entry_count"}, "mtx", mm + "pattern general\n3 3 -1\n",
     ":2:5: expected an entry count of 0 or more, found -1"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliFormatRefusal, testing::ValuesIn(refusal_cases), row_name());

// ---------------------------------------------------------------------------
// The command line: a format that is none of the four, and a start key where
// there is none to start from; each an error of usage, status 1, in this
// order after the others. Options after the file are ignored with a note.

struct usage_case : row {
    std::vector<std::string> args; // FILE: a triangle as an edge list
    std::string out;
    std::string err;
    int status = 1;
};

class MstcliFormatUsage : public testing::TestWithParam<usage_case> {};

TEST_P(MstcliFormatUsage, SaysWhatIsWrong) {
    const usage_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", "0 1 5\n0 2 1\n1 2 2\n");
    const result r = in_dir(dir, c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

std::string usage_error(const std::string& what) {
    return "mstcli: " + what + " (try mstcli --help)\n";
}

std::string late(const std::string& arg) {
    return "mstcli: note: '" + arg + "' after the file name is ignored; options go before it\n";
}

const std::string empty_count =
    "mstcli: g.txt:1:3: note: the node count is 0, so the graph is empty and the rest is ignored "
    "(a list of edges? try --format=edges)\n";

// clang-format off
const usage_case usage_cases[] = {
    {{"edges"}, {"--format=edges", "FILE"}, mstcli_line("3"), "", 0},
    {{"format_as_two_words"}, {"--format", "edges", "--plain", "FILE"}, "3\n", "", 0},
    {{"the_last_format_counts"}, {"--format=mtx", "--format=edges", "--plain", "FILE"}, "3\n", "", 0},
    // Read as a graph data file, the edge list is a node count of 0.
    {{"adjacency_with_a_start_key"}, {"--format=adjacency", "--start-key", "1", "--plain", "FILE"},
     "0\n", empty_count, 0},
    {{"unknown_format"}, {"--format=csv", "FILE"}, "", usage_error("invalid format 'csv'")},
    {{"format_in_capitals"}, {"--format", "EDGES", "FILE"}, "", usage_error("invalid format 'EDGES'")},
    {{"format_without_a_value"}, {"--format"}, "", usage_error("option '--format' needs a value")},
    {{"forest_and_start_key"}, {"--forest", "--start-key", "5", "FILE"}, "",
     usage_error("--forest and --start-key cannot be used together")},
    {{"start_key_with_edges"}, {"--format=edges", "--start-key=5", "FILE"}, "",
     usage_error("--start-key applies to --format=adjacency only")},
    // In their order: the start key's value, the format's, then the two.
    {{"bad_start_key_first"}, {"--format=csv", "--start-key", "x", "FILE"}, "",
     usage_error("invalid start key 'x'")},
    {{"bad_format_before_the_two"}, {"--forest", "--format=csv", "--start-key", "5", "FILE"}, "",
     usage_error("invalid format 'csv'")},
    {{"forest_before_the_format"}, {"--format=dimacs", "--forest", "--start-key", "5", "FILE"}, "",
     usage_error("--forest and --start-key cannot be used together")},
    {{"output_options_before_all"}, {"--edges", "--dot", "--format=csv", "FILE"}, "",
     usage_error("--edges and --dot cannot be used together")},
    // After the file: ignored, with a note; the word after --format is its
    // value and is not looked at.
    {{"options_after_the_file"}, {"FILE", "--format", "--forest", "--plain", "--format=mtx"},
     mstcli_line("0"), empty_count + late("--format") + late("--plain") + late("--format=mtx"), 0},
    // Quoted so that the note stays one line; the value after a separate
    // --format is not looked at, whatever it holds.
    {{"option_after_the_file_with_a_line_feed"}, {"FILE", "--format=a\nb", "--format", "c\nd"},
     mstcli_line("0"),
     empty_count + "mstcli: note: '--format=a'$'\\n''b' after the file name is ignored; options go "
                   "before it\n" + late("--format"), 0},
    {{"option_after_the_file_with_a_single_quote"}, {"FILE", "--trace=it's"}, mstcli_line("0"),
     empty_count + "mstcli: note: '--trace=it'\\''s' after the file name is ignored; options go "
                   "before it\n", 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Options, MstcliFormatUsage, testing::ValuesIn(usage_cases), row_name());

// ---------------------------------------------------------------------------
// --plain: the total alone, in ASCII, wherever it is printed; --dot as it is.

struct plain_case : row {
    std::vector<std::string> args; // before FILE
    std::string text;
    std::string out;
    std::string err;
};

class MstcliPlain : public testing::TestWithParam<plain_case> {};

TEST_P(MstcliPlain, PrintsTheTotalAlone) {
    const plain_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", c.text);
    std::vector<std::string> args = c.args;
    args.emplace_back("FILE");
    const result r = in_dir(dir, args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::all_of(r.out.begin(), r.out.end(), [](char ch) { return (ch & 0x80) == 0; }));
}

const std::string islands = "8\n2 2 3 3 6\n2 1 3 3 4\n3 1 6 2 4 4 2\n1 3 2\n"
                            "2 6 1 7 7\n2 5 1 7 5\n2 5 7 6 5\n0\n";

// clang-format off
const plain_case plain_cases[] = {
    {{"total"}, {"--plain"}, triangle, "3\n", ""},
    {{"edges_table_then_the_total"}, {"--plain", "--edges"}, triangle, "1\t3\t1\n3\t2\t2\n3\n", ""},
    {{"trace_then_the_total"}, {"--trace", "--plain"}, "1 0",
     trace_heading + "lower\t1\t1000\t0\t-\ntake\t1\t0\t-\n0\n", ""},
    // The notes stay as they are.
    {{"with_the_start_key_note"}, {"--plain"}, "2 0 0", "1000\n", kept_note("mstcli", 1, 1000, 2)},
    {{"negative_total"}, {"--plain", "--unbounded"}, "2 1 2 -2147483648 1 1 -2147483648",
     "-2147483648\n", ""},
    {{"forest"}, {"--plain", "--forest"}, islands, "15\n", forest_note(3)},
    {{"forest_edges"}, {"--forest", "--edges", "--plain"}, islands,
     "1\t2\t3\n2\t3\t4\n3\t4\t2\n5\t6\t1\n6\t7\t5\n15\n", forest_note(3)},
    {{"empty_graph"}, {"--plain"}, "0", "0\n", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, MstcliPlain, testing::ValuesIn(plain_cases), row_name());

TEST(MstcliPlainDot, DrawsAsWithout) {
    tempdir dir;
    dir.write("g.txt", islands);
    dir.write("e.txt", "1 2 3\n2 3 4\n5 6 1\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--dot"}, std::vector<std::string>{"--dot", "--forest"},
          std::vector<std::string>{"--dot", "--format=edges", "e.txt"}}) {
        std::vector<std::string> with = args;
        with.insert(with.begin(), "--plain");
        std::vector<std::string> without = args;
        if (args.back() != "e.txt") {
            with.emplace_back("FILE");
            without.emplace_back("FILE");
        }
        const result a = in_dir(dir, with), b = in_dir(dir, without);
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.err, b.err);
        EXPECT_NE(a.out.find("digraph"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// Exact output on small files: ids as written, the forest's marks.

struct exact_case : row {
    std::vector<std::string> args; // before FILE
    std::string text;
    std::string out;
    std::string err;
};

class MstcliFormatExact : public testing::TestWithParam<exact_case> {};

TEST_P(MstcliFormatExact, PrintsTheIdsAndTheForest) {
    const exact_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", c.text);
    std::vector<std::string> args = c.args;
    args.emplace_back("FILE");
    const result r = in_dir(dir, args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 0);
}

// Two trees with gaps in the ids, 0 the smallest: {0, 10, 30} and {500,
// 2147483647}; written as NetworkX writes a weighted edge list, then in
// the other dialects an edge list may take.
const std::string gaps = "10 30 4\n0 10 7\n2147483647 500 -3\n0 30 9\n";

// Nodes 1, 2 and 3, joined in that order; then with node 3 the first of
// another tree.
const std::string nodes_1_2_3 = "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 "
                                "[label=\"2\\n#2\"];\n  3 [label=\"3\\n#3\"];\n";
const std::string nodes_1_2_dashed_3 =
    "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 [label=\"2\\n#2\"];\n"
    "  3 [style=dashed, label=\"3\\n#3\"];\n";

std::string dot_legend(const std::string& total, const std::string& first) {
    return "digraph mstcli {\n  graph [label=\"total " + total +
           "\\lbold: tree edge; dashed: first node of a later tree\\larrow: pair listed under "
           "one end only; double circle: node " +
           first +
           "\\l#k: k-th node to join the tree\\l\"];\n"
           "  node [shape=circle];\n"
           "  edge [dir=none];\n";
}

const std::string gray = "color=gray50, fontcolor=gray50, constraint=false";

// clang-format off
const exact_case exact_cases[] = {
    {{"edges_gaps"}, {"--format=edges", "--edges"}, gaps,
     "0\t10\t7\n10\t30\t4\n2147483647\t500\t-3\n" + mstcli_line("8"), forest_note(2)},
    {{"edges_gaps_trace"}, {"--format=edges", "--trace"}, gaps,
     trace_heading + "lower\t0\t-\t0\t-\ntake\t0\t0\t-\nlower\t30\t-\t9\t0\nlower\t10\t-\t7\t0\n"
     "take\t10\t7\t0\nlower\t30\t9\t4\t10\ntake\t30\t4\t10\ntake\t2147483647\t-\t-\n"
     "lower\t500\t-\t-3\t2147483647\ntake\t500\t-3\t2147483647\n" + mstcli_line("8"),
     forest_note(2)},
    // The heap and keep lines name nodes by their ids too.
    {{"edges_gaps_trace_heap_pairs"}, {"--format=edges", "--trace=heap,pairs"}, gaps,
     "# lower NODE OLD NEW FROM | take NODE KEY FROM | heap NODE:KEY ... | keep NODE KEY WEIGHT FROM\n"
     "lower\t0\t-\t0\t-\nheap\t0:0 10:- 30:- 500:- 2147483647:-\n"
     "take\t0\t0\t-\nheap\t2147483647:- 10:- 30:- 500:-\n"
     "lower\t30\t-\t9\t0\nheap\t30:9 10:- 2147483647:- 500:-\n"
     "lower\t10\t-\t7\t0\nheap\t10:7 30:9 2147483647:- 500:-\n"
     "take\t10\t7\t0\nheap\t30:9 500:- 2147483647:-\nkeep\t0\ttree\t7\t10\n"
     "lower\t30\t9\t4\t10\nheap\t30:4 500:- 2147483647:-\n"
     "take\t30\t4\t10\nheap\t2147483647:- 500:-\nkeep\t0\ttree\t9\t30\nkeep\t10\ttree\t4\t30\n"
     "take\t2147483647\t-\t-\nheap\t500:-\nlower\t500\t-\t-3\t2147483647\nheap\t500:-3\n"
     "take\t500\t-3\t2147483647\nheap\nkeep\t2147483647\ttree\t-3\t500\n" + mstcli_line("8"),
     forest_note(2)},
    {{"edges_gaps_dot"}, {"--format=edges", "--dot"}, gaps,
     dot_legend("8", "0") +
     "  0 [shape=doublecircle, label=\"0\\n#1\"];\n  10 [label=\"10\\n#2\"];\n"
     "  30 [label=\"30\\n#3\"];\n  500 [label=\"500\\n#5\"];\n"
     "  2147483647 [style=dashed, label=\"2147483647\\n#4\"];\n"
     "  0 -> 10 [label=\"7\", style=bold];\n"
     "  0 -> 30 [label=\"9\", " + gray + "];\n"
     "  10 -> 30 [label=\"4\", style=bold];\n"
     "  2147483647 -> 500 [label=\"-3\", style=bold];\n}\n", ""},
    // Tabs, commas with blanks around them, CR LF line ends, comments, blank
    // lines, no weight (1), signs: the same graph.
    {{"edges_dialects"}, {"--format=edges", "--edges"},
     "# from a spreadsheet\r\n10,30,4\r\n\r\n  % more\r\n+0 , 10 , +7\r\n"
     "2147483647\t500\t-3\r\n0\t30 9",
     "0\t10\t7\n10\t30\t4\n2147483647\t500\t-3\n" + mstcli_line("8"), forest_note(2)},
    {{"edges_weight_1_where_none"}, {"--format=edges", "--plain"}, "5 6\n6 7\n5 7 0\n", "1\n", ""},
    // A CR before the LF ends a line without a weight as it ends one with.
    {{"edges_crlf_without_weights"}, {"--format=edges", "--plain"}, "0 1\r\n1 2\r\n", "2\n", ""},
    // Every weight lowers a key no pair set, 2147483647 too.
    {{"edges_largest_weight"}, {"--format=edges", "--plain", "--edges"}, "1 2 2147483647\n",
     "1\t2\t2147483647\n2147483647\n", ""},
    {{"edges_empty"}, {"--format=edges", "--dot"}, "# nothing\n\n", "digraph mstcli {\n"
     "  graph [label=\"total 0\"];\n  node [shape=circle];\n  edge [dir=none];\n}\n", ""},
    {{"edges_self_loop_only"}, {"--format=edges", "--edges", "--plain"}, "4 4 -9\n", "0\n", ""},
    // DIMACS: N nodes, arcs in both directions as two edges of one weight,
    // each drawn; an arc count that is not the file's gets a note first.
    {{"dimacs_both_directions"}, {"--format=dimacs", "--dot"},
     "c two roads\np sp 3 3\na 1 2 5\na 2 1 5\nc\na 2 3 1\n",
     dot_legend("6", "1") + nodes_1_2_3 +
     "  1 -> 2 [label=\"5\", style=bold];\n"
     "  1 -> 2 [label=\"5\", " + gray + "];\n"
     "  2 -> 3 [label=\"1\", style=bold];\n}\n", ""},
    {{"dimacs_fewer_arcs_than_claimed"}, {"--format=dimacs", "--plain"},
     "p sp 4 3\na 1 2 5\na 4 3 1\n", "6\n",
     "mstcli: g.txt: note: the problem line claims 3 arcs; the file has 2\n" + forest_note(2)},
    {{"dimacs_more_arcs_than_claimed"}, {"--format=dimacs", "--plain"},
     "p sp 2 1\na 1 2 5\na 2 1 4\n", "4\n",
     "mstcli: g.txt: note: the problem line claims 1 arc; the file has 2\n"},
    {{"dimacs_nodes_without_arcs"}, {"--format=dimacs", "--edges", "--plain"}, "p sp 3 0\n", "0\n",
     forest_note(3)},
    {{"dimacs_arcs_where_none_claimed"}, {"--format=dimacs", "--plain"}, "p sp 2 0\na 1 2 5\n", "5\n",
     "mstcli: g.txt: note: the problem line claims 0 arcs; the file has 1\n"},
    {{"dimacs_no_nodes"}, {"--format=dimacs", "--plain"}, "p sp 0 0\n", "0\n", ""},
    // 1048575 nodes: the table of where each node's pairs end has n + 1
    // entries of 4 bytes, 4 MiB to the byte, so that one written past its
    // end lands on the page after it. The total alone, and with the edges.
    {{"dimacs_ends_table_of_4_mib"}, {"--format=dimacs", "--plain"}, "p sp 1048575 0\n", "0\n",
     forest_note(1048575)},
    {{"dimacs_ends_table_of_4_mib_edges"}, {"--format=dimacs", "--edges"}, "p sp 1048575 0\n",
     mstcli_line("0"), forest_note(1048575)},
    // Matrix Market: the header in any case, comment lines, a diagonal entry
    // as a pair to its own node, pattern weights of 1.
    {{"mtx_pattern_symmetric"}, {"--format=mtx", "--edges", "--plain"},
     "%%matrixmarket MATRIX Coordinate Pattern SYMMETRIC\n% a comment\n%\n4 4 4\n2 1\n3 3\n4 2\n4 3\n",
     "1\t2\t1\n2\t4\t1\n4\t3\t1\n3\n", ""},
    {{"mtx_integer_general_dot"}, {"--format=mtx", "--dot"},
     mm + "integer general\n3 3 3\n1 1 7\n2 1 4\n1 2 -1\n",
     dot_legend("-1", "1") + nodes_1_2_dashed_3 +
     "  1 -> 1 [label=\"7\", " + gray + "];\n"
     "  1 -> 2 [label=\"-1\", style=bold];\n"
     "  1 -> 2 [label=\"4\", " + gray + "];\n}\n", ""},
    {{"mtx_no_entries"}, {"--format=mtx", "--plain"}, mm + "integer general\n0 0 0\n", "0\n", ""},
    {{"mtx_ends_table_of_4_mib"}, {"--format=mtx", "--plain"},
     mm + "integer general\n1048575 1048575 0\n", "0\n", forest_note(1048575)},
    {{"mtx_ends_table_of_4_mib_edges"}, {"--format=mtx", "--edges"},
     mm + "pattern symmetric\n1048575 1048575 0\n", mstcli_line("0"), forest_note(1048575)},
    // The graph data file without a start key: the two trees of a graph that
    // one pair of weight 2147483647 joins, and one of -5.
    {{"adjacency_forest_trace"}, {"--forest", "--trace", "--plain"},
     "4\n1 2 2147483647\n1 1 2147483647\n1 4 -5\n1 3 -5\n",
     trace_heading + "lower\t1\t-\t0\t-\ntake\t1\t0\t-\nlower\t2\t-\t2147483647\t1\ntake\t2\t2147483647\t1\n"
     "take\t3\t-\t-\nlower\t4\t-\t-5\t3\ntake\t4\t-5\t3\n2147483642\n", forest_note(2)},
    {{"adjacency_forest_dot"}, {"--forest", "--dot"}, "3\n1 2 5\n1 1 5\n0\n",
     dot_legend("5", "1") + nodes_1_2_dashed_3 +
     "  1 -> 2 [label=\"5\", style=bold];\n}\n", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, MstcliFormatExact, testing::ValuesIn(exact_cases), row_name());

// Standard input, in every format.
TEST(MstcliFormatInput, ReadsAPipe) {
    const std::pair<std::string, std::string> inputs[] = {
        {"edges", gaps},
        {"dimacs", "p sp 2 1\na 1 2 5\n"},
        {"mtx", mm + "integer general\n2 2 1\n1 2 5\n"},
    };
    for (const auto& [format, text] : inputs) {
        launch l;
        l.argv = {prog, "--format=" + format, "--plain", "-"};
        l.in = stdin_kind::pipe;
        l.input = text;
        const result r = run(l);
        EXPECT_EQ(r.out, format == "edges" ? "8\n" : "5\n") << format;
        EXPECT_EQ(r.status, 0);
    }
    launch l;
    l.argv = {prog, "--format=edges", "-"};
    l.in = stdin_kind::pipe;
    l.input = "0 1 x\n";
    const result r = run(l);
    EXPECT_EQ(r.err, "mstcli: -:1:5: expected a 32-bit integer weight, found 'x'\n");
    EXPECT_EQ(r.status, 2);
}

// Lines whose words cross the end of the reader's 64 KiB buffer, at every
// offset: a comment line fills the file up to where the line under test
// starts, from 12 bytes before the boundary to the boundary itself.
struct boundary_case : row {
    std::string format;
    std::string head;  // the lines before the comment that fills
    std::string lines; // the lines that cross the boundary
    std::string out;   // with --plain; "" for a refusal
    std::string err;   // after "mstcli: g.txt", for a refusal; else the notes
};

class MstcliFormatBoundary : public testing::TestWithParam<boundary_case> {};

TEST_P(MstcliFormatBoundary, ReadsAcrossTheBuffersEnd) {
    const boundary_case& c = GetParam();
    tempdir dir;
    const std::string mark = c.format == "dimacs" ? "c " : "% ";
    for (std::size_t k = 0; k <= 12; ++k) {
        const std::size_t start = 65536 - k; // where c.lines begins
        std::string text = c.head + mark;
        text.append(start - text.size() - 1, 'x').append("\n").append(c.lines);
        dir.write("g.txt", text);
        const result r = in_dir(dir, {"--plain", "--format=" + c.format, "FILE"});
        SCOPED_TRACE("the lines start " + std::to_string(k) + " bytes before the boundary");
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.out.empty() ? "mstcli: g.txt" + c.err + "\n" : c.err);
    }
}

const std::string integer_header = mm + "integer general\n";

// clang-format off
const boundary_case boundary_cases[] = {
    {{"edges_crlf"}, "edges", "", "0 1 2\r\n5 6 7\r\n6 7 -1\r\n", "8\n", forest_note(2)},
    {{"edges_fraction"}, "edges", "", "0 1 2.5\n", "", ":2:5: expected a 32-bit integer weight, found '2.5'"},
    {{"edges_cr_alone"}, "edges", "", "0 1 2\r5 6\n", "", ":2:6: expected the end of the line, found '\\x0d'"},
    {{"edges_id_out_of_range"}, "edges", "", "0 12345678901 1\n", "",
     ":2:3: expected a node id in 0..2147483647, found 12345678901 (outside the 32-bit signed range)"},
    {{"edges_long_word"}, "edges", "", "0 " + std::string(70, 'a') + "\n", "",
     ":2:3: expected a node id in 0..2147483647, found '" + std::string(24, 'a') + "...'"},
    {{"edges_comma_glued"}, "edges", "", "10,20,3x\n", "", ":2:7: expected a 32-bit integer weight, found '3x'"},
    {{"dimacs_lines"}, "dimacs", "", "p sp 3 2\na 1 2 5\r\na 3 2 -4\n", "1\n", ""},
    {{"dimacs_glued_weight"}, "dimacs", "", "p sp 2 1\na 1 2 5x\n", "",
     ":3:7: expected a 32-bit integer weight, found '5x'"},
    {{"mtx_entries"}, "mtx", integer_header, "3 3 2\n1 2 5\n3 2 -4\n", "1\n", ""},
    {{"mtx_pattern_value"}, "mtx", mm + "pattern general\n", "2 2 1\n1 2 7\n", "",
     ":4:5: expected the end of the line, found '7'"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, MstcliFormatBoundary, testing::ValuesIn(boundary_cases),
                         row_name());

// The samples in each format.
struct sample_case : row {
    std::string option, file, total;
    int trees;
};

class MstcliFormatSample : public testing::TestWithParam<sample_case> {};

TEST_P(MstcliFormatSample, GivesItsTotal) {
    const sample_case& c = GetParam();
    const result r = run_args({prog, "--plain", c.option, std::string(EXAMPLES) + "/" + c.file});
    EXPECT_EQ(r.out, c.total + "\n");
    EXPECT_EQ(r.err, forest_note(c.trees));
    EXPECT_EQ(r.status, 0);
}

// clang-format off
const sample_case sample_cases[] = {
    {{"roads_edgelist"}, "--format=edges", "roads.edgelist", "182", 1},
    {{"roads_gr"}, "--format=dimacs", "roads.gr", "182", 1},
    {{"islands_mtx"}, "--format=mtx", "islands.mtx", "15", 3},
    {{"islands_txt"}, "--forest", "islands.txt", "15", 3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Examples, MstcliFormatSample, testing::ValuesIn(sample_cases), row_name());

// ---------------------------------------------------------------------------
// Seeded random graphs, written as each format's writer writes them, against
// Kruskal's spanning forest in every output mode.

using edge = weighted_edge;

// A graph: nodes 0..n-1, each named by ids[v] (increasing), and its edges
// in the order of the file's lines.
struct graph {
    std::vector<std::int32_t> ids;
    std::vector<edge> edges;
};

// n nodes, m edges: repeats, pairs to a node itself, weights with ties and
// extremes; now and then a node no edge names.
graph random_graph(std::mt19937& rng, int n, int m) {
    graph g;
    g.ids.resize(static_cast<std::size_t>(n));
    std::iota(g.ids.begin(), g.ids.end(), 0);
    auto node = [&] { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int i = 0; i < m; ++i) {
        const bool again = !g.edges.empty() && rng() % 8 == 0;
        edge e = again ? g.edges[rng() % g.edges.size()] : edge{node(), node(), 0};
        if (rng() % 16 == 0) e.b = e.a;
        if (again && rng() % 2 == 0) std::swap(e.a, e.b);
        e.w = pick_weight(rng, 1000);
        g.edges.push_back(e);
    }
    return g;
}

// Ids for the nodes: from 0, from 1, with small gaps, or anywhere in
// 0..2147483647 (the extremes included), always increasing.
enum class ids { from_0, from_1, small_gaps, anywhere };

void name_nodes(graph& g, ids kind, std::mt19937& rng) {
    std::int64_t id = kind == ids::from_1 ? 1 : 0;
    std::set<std::int32_t> any;
    if (kind == ids::anywhere) {
        any = {0, INT32_MAX};
        while (any.size() < g.ids.size()) any.insert(static_cast<std::int32_t>(rng() >> 1));
    }
    auto next = any.begin();
    for (std::int32_t& v : g.ids) {
        if (kind == ids::anywhere) {
            v = *next++;
            continue;
        }
        v = static_cast<std::int32_t>(id);
        id += kind == ids::small_gaps ? 1 + static_cast<std::int64_t>(rng() % 3) : 1;
    }
}

// The graph as an edge list reads it: the nodes that some edge names.
forest reference_of_named(const graph& g, int& nodes) {
    std::vector<int> number(g.ids.size(), -1);
    nodes = 0;
    for (const edge& e : g.edges)
        for (const int v : {e.a, e.b})
            if (number[static_cast<std::size_t>(v)] < 0)
                number[static_cast<std::size_t>(v)] = nodes++;
    std::vector<edge> renamed;
    for (const edge& e : g.edges)
        renamed.push_back(
            {number[static_cast<std::size_t>(e.a)], number[static_cast<std::size_t>(e.b)], e.w});
    return spanning_forest(nodes, renamed);
}

// Writers, one line per edge, as each format's own tools write them.
std::string weighted_edge_list(const graph& g) {
    std::string s;
    for (const edge& e : g.edges)
        s += std::to_string(g.ids[static_cast<std::size_t>(e.a)]) + " " +
             std::to_string(g.ids[static_cast<std::size_t>(e.b)]) + " " + std::to_string(e.w) +
             "\n";
    return s;
}

std::string dimacs_file(const graph& g) {
    std::string s = "c a random graph\np sp " + std::to_string(g.ids.size()) + " " +
                    std::to_string(g.edges.size()) + "\n";
    for (const edge& e : g.edges)
        s += "a " + std::to_string(e.a + 1) + " " + std::to_string(e.b + 1) + " " +
             std::to_string(e.w) + "\n";
    return s;
}

std::string mtx_file(const graph& g, bool symmetric) {
    std::string s = "%%MatrixMarket matrix coordinate integer ";
    s += symmetric ? "symmetric\n" : "general\n";
    s += "% a random graph\n" + std::to_string(g.ids.size()) + " " + std::to_string(g.ids.size()) +
         " " + std::to_string(g.edges.size()) + "\n";
    for (const edge& e : g.edges) {
        // A symmetric file holds the lower triangle.
        const int i = symmetric ? std::max(e.a, e.b) : e.a,
                  j = symmetric ? std::min(e.a, e.b) : e.b;
        s += std::to_string(i + 1) + " " + std::to_string(j + 1) + " " + std::to_string(e.w) + "\n";
    }
    return s;
}

// The graph data file of the same graph, each edge under both ends (a pair
// to its own node once), every node's pairs in the order of the lines that
// name it.
std::string adjacency_file(const graph& g) {
    graph_file f;
    f.n = static_cast<int>(g.ids.size());
    f.lists.resize(g.ids.size() + 1);
    for (const edge& e : g.edges) {
        f.lists[static_cast<std::size_t>(e.a) + 1].emplace_back(e.b + 1, e.w);
        if (e.a != e.b) f.lists[static_cast<std::size_t>(e.b) + 1].emplace_back(e.a + 1, e.w);
    }
    return text_of(f);
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string x; std::getline(in, x, '\t');) f.push_back(x);
    return f;
}

// Checks every output mode of `args` FILE against the forest: the total
// alone, the caption's line, the tree's edges (edges of the file that form
// a forest of that many trees and that weight), the trace (one take per
// node, a take with no key for each later tree, keys adding up to the
// total) and the picture (its total, one dashed node per later tree, one
// bold edge per tree edge, one line per edge of the file).
// notes: what the file's notes say, before the forest's.
void check_forest(const tempdir& dir, const std::vector<std::string>& args, const graph& g,
                  int nodes, const forest& want, const std::string& notes = "") {
    std::map<std::string, std::set<std::pair<std::string, std::int32_t>>> listed;
    for (const edge& e : g.edges) {
        const std::string a = std::to_string(g.ids[static_cast<std::size_t>(e.a)]);
        const std::string b = std::to_string(g.ids[static_cast<std::size_t>(e.b)]);
        listed[a].insert({b, e.w});
        listed[b].insert({a, e.w});
    }
    const std::string total = std::to_string(want.total);
    auto with = [&](std::vector<std::string> mode) {
        mode.insert(mode.end(), args.begin(), args.end());
        mode.emplace_back("FILE");
        return in_dir(dir, mode);
    };

    const result plain = with({"--plain"});
    ASSERT_EQ(plain.out, total + "\n");
    EXPECT_EQ(plain.err, notes + forest_note(want.parts));
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(with({}).out, mstcli_line(total));

    const result edges = with({"--edges", "--plain"});
    std::istringstream lines(edges.out);
    std::string line;
    std::map<std::string, std::string> up; // union-find over ids
    // With path halving, so that a long chain is not walked again and
    // again (a node's root is the same either way).
    auto root = [&](std::string v) {
        for (auto it = up.find(v); it != up.end() && it->second != v; it = up.find(v)) {
            const auto next = up.find(it->second);
            if (next != up.end()) it->second = next->second;
            v = it->second;
        }
        return v;
    };
    int count = 0;
    std::int64_t sum = 0;
    std::string last;
    while (std::getline(lines, line)) {
        last = line;
        const std::vector<std::string> f = fields(line);
        if (f.size() == 1) break;
        ASSERT_EQ(f.size(), 3u) << line;
        const std::int32_t w = std::stoi(f[2]);
        EXPECT_TRUE(listed[f[0]].count({f[1], w})) << "no edge " << line;
        const std::string ra = root(f[0]), rb = root(f[1]);
        EXPECT_NE(ra, rb) << "a cycle at " << line;
        up[ra] = rb;
        up[rb] = rb;
        ++count;
        sum += w;
    }
    EXPECT_EQ(last, total);
    EXPECT_FALSE(std::getline(lines, line)) << "after the total: " << line;
    EXPECT_EQ(count, nodes - want.parts);
    EXPECT_EQ(sum, want.total);

    const result trace = with({"--trace", "--plain"});
    std::istringstream steps(trace.out);
    int takes = 0, unset = 0;
    std::int64_t keys = 0;
    while (std::getline(steps, line)) {
        const std::vector<std::string> f = fields(line);
        if (f[0] != "take") continue;
        ++takes;
        if (f[2] == "-")
            ++unset;
        else
            keys += std::stoll(f[2]);
    }
    EXPECT_EQ(takes, nodes);
    EXPECT_EQ(unset, std::max(want.parts - 1, 0));
    EXPECT_EQ(keys, want.total);
    EXPECT_EQ(trace.err, plain.err);

    const result dot = with({"--dot"});
    auto occurs = [&](const std::string& what) {
        int k = 0;
        for (std::size_t at = dot.out.find(what); at != std::string::npos;
             at = dot.out.find(what, at + 1))
            ++k;
        return k;
    };
    EXPECT_EQ(dot.out.rfind("digraph mstcli {\n  graph [label=\"total " + total, 0), 0u);
    EXPECT_EQ(occurs("[style=dashed, label="), std::max(want.parts - 1, 0));
    // Every node's label holds its turn, the order of the trace's takes.
    // The labels that end an attribute list, counted in one pass: a search
    // of the whole picture for each node would take time in the square of
    // the nodes.
    std::map<std::string, int> last_labels;
    for (std::size_t at = dot.out.find("label=\""); at != std::string::npos;
         at = dot.out.find("label=\"", at + 1)) {
        const std::size_t from = at + 7, to = dot.out.find('"', from);
        if (to != std::string::npos && dot.out.compare(to, 2, "\"]") == 0)
            ++last_labels[dot.out.substr(from, to - from)];
    }
    int turn = 0;
    std::istringstream taken(trace.out);
    while (std::getline(taken, line)) {
        const std::vector<std::string> f = fields(line);
        if (f[0] != "take") continue;
        ++turn;
        const auto it = last_labels.find(f[1] + "\\n#" + std::to_string(turn));
        EXPECT_EQ(it == last_labels.end() ? 0 : it->second, 1) << line;
    }
    EXPECT_EQ(turn, nodes);
    EXPECT_EQ(occurs("style=bold"), nodes - want.parts);
    EXPECT_EQ(occurs(" -> "), static_cast<int>(g.edges.size()));
    EXPECT_EQ(occurs("dir=forward"), 0) << "every edge under both ends";
    EXPECT_EQ(dot.err, notes);
}

struct random_case : row {
    unsigned seed;
    int n, m;
};

class MstcliFormatRandom : public testing::TestWithParam<random_case> {};

TEST_P(MstcliFormatRandom, EdgeListsMatchKruskal) {
    const random_case& c = GetParam();
    std::mt19937 rng(c.seed);
    graph g = random_graph(rng, c.n, c.m);
    tempdir dir;
    const ids kinds[] = {ids::from_0, ids::from_1, ids::small_gaps, ids::anywhere};
    for (std::size_t k = sample_offset(c); k < std::size(kinds); k += sample_step) {
        const ids kind = kinds[k];
        name_nodes(g, kind, rng);
        const std::string text = weighted_edge_list(g);
        dir.write("g.txt", text);
        int nodes = 0;
        const forest want = reference_of_named(g, nodes);
        SCOPED_TRACE("ids " + std::to_string(static_cast<int>(kind)) + ", file:\n" +
                     text.substr(0, 2000));
        check_forest(dir, {"--format=edges"}, g, nodes, want);
    }
}

TEST_P(MstcliFormatRandom, DimacsAndMatrixMarketMatchKruskal) {
    const random_case& c = GetParam();
    std::mt19937 rng(c.seed);
    graph g = random_graph(rng, c.n, c.m);
    name_nodes(g, ids::from_1, rng);
    const forest want = spanning_forest(c.n, g.edges);
    tempdir dir;
    const std::pair<std::string, std::string> forms[] = {
        {"dimacs", dimacs_file(g)},
        {"mtx", mtx_file(g, false)},
        {"mtx", mtx_file(g, true)},
    };
    for (std::size_t k = sample_offset(c); k < std::size(forms); k += sample_step) {
        const auto& [format, text] = forms[k];
        dir.write("g.txt", text);
        SCOPED_TRACE(text.substr(0, 2000));
        check_forest(dir, {"--format=" + format}, g, c.n, want);
    }
    // The graph data file on either store, without a start key.
    dir.write("g.txt", adjacency_file(g));
    check_forest(dir, {"--forest"}, g, c.n, want);
    check_forest(dir, {"--forest", "--unbounded"}, g, c.n, want);
}

// Where every node is named by some edge and the ids are 1..n, the forms
// list the same pairs in the same order: every output is the same, byte for
// byte, as the graph data file's without a start key.
TEST_P(MstcliFormatRandom, EveryFormPrintsTheSame) {
    const random_case& c = GetParam();
    std::mt19937 rng(c.seed);
    graph g = random_graph(rng, c.n, c.m);
    std::vector<bool> named(static_cast<std::size_t>(c.n), false);
    for (const edge& e : g.edges)
        named[static_cast<std::size_t>(e.a)] = named[static_cast<std::size_t>(e.b)] = true;
    for (int v = 0; v < c.n; ++v)
        if (!named[static_cast<std::size_t>(v)]) g.edges.push_back({v, v, 3});
    name_nodes(g, ids::from_1, rng);
    tempdir dir;
    dir.write("g.txt", adjacency_file(g));
    const char* const modes[] = {"--plain", "--edges", "--trace", "--dot"};
    for (std::size_t m = sample_offset(c); m < std::size(modes); m += sample_step) {
        const char* mode = modes[m];
        const result want = in_dir(dir, {"--forest", mode, "FILE"});
        ASSERT_EQ(want.status, 0);
        EXPECT_EQ(in_dir(dir, {"--forest", "--unbounded", mode, "FILE"}).out, want.out) << mode;
        const std::pair<std::string, std::string> forms[] = {
            {"edges", weighted_edge_list(g)},
            {"dimacs", dimacs_file(g)},
            {"mtx", mtx_file(g, false)},
        };
        for (const auto& [format, text] : forms) {
            tempdir other;
            other.write("g.txt", text);
            const result r = in_dir(other, {"--format=" + format, mode, "FILE"});
            EXPECT_EQ(r.out, want.out) << format << " " << mode;
            EXPECT_EQ(r.err, want.err) << format << " " << mode;
        }
    }
}

// The largest row near the fixed tables' limit in a plain build; under the
// sanitizers or an emulator, which run each program many times slower, a
// tenth of it, so that every mode of it stays within the test's time limit.
#ifdef MST_SLOW_PROGRAMS
constexpr int large_n = 300, large_m = 1500;
#else
constexpr int large_n = 3000, large_m = 15000;
#endif

// clang-format off
const random_case random_cases[] = {
    {{"one_edge"}, 1, 2, 1},
    {{"tiny"}, 2, 4, 3},
    {{"small_sparse"}, 3, 12, 8},
    {{"small_dense"}, 4, 9, 40},
    {{"in_many_parts"}, 5, 60, 30},
    {{"medium"}, 6, 300, 700},
    // Within the fixed tables: 3000 nodes, 3 * 2 * 15000 + 3001 slots.
    {{"large"}, 7, large_n, large_m},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliFormatRandom, testing::ValuesIn(random_cases), row_name());

} // namespace
