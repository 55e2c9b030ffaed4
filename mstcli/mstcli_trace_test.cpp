// SPDX-License-Identifier: MIT
// mstcli --trace: every lowering and every removal of Prim's loop, and with
// --trace=heap,pairs the heap after each and every pair that lowered
// nothing, checked against a reference that runs the algorithm over a
// binary heap of its own.

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "random_graph.h"
#include "ref_heap.h"
#include "row.h"
#include "run.h"

#ifndef MSTCLI
#error "MSTCLI must name the built program"
#endif

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;
const std::string& caption = mstcli_caption;
constexpr std::int32_t start_key = 1000;
using graph = graph_file;

std::string from(int v) { return v == 0 ? "-" : std::to_string(v); }

// A key that no pair has set, without a start key (--forest): after every
// 32-bit one, written "-".
constexpr std::int64_t unset = INT64_MAX;

std::string key_text(std::int64_t k) { return k == unset ? "-" : std::to_string(k); }

// What --trace=WHAT asks for besides the lowerings and removals.
struct words {
    bool heap = false;
    bool pairs = false;
};
constexpr words both{true, true};

// The trace's first line, as the words given make it.
std::string heading(words w = {}) {
    return std::string("# lower NODE OLD NEW FROM | take NODE KEY FROM") +
           (w.heap ? " | heap NODE:KEY ..." : "") +
           (w.pairs ? " | keep NODE KEY WEIGHT FROM" : "") + "\n";
}

// What --trace prints for g, with the heading and the total line: Prim's
// algorithm from node 1, every node at the start key first (with forest, at
// no key), a node's pairs tried from the last in its block to the first. A
// node that leaves with no key adds nothing. With w.heap, the heap after
// every lower and take line; with w.pairs, a keep line for every pair tried
// that lowers nothing, "tree" for its key once its node has joined.
std::string reference(const graph& g, bool forest = false, words w = {}) {
    const std::size_t n = static_cast<std::size_t>(std::max(g.n, 0));
    const std::int64_t first = forest ? unset : start_key;
    std::vector<std::int64_t> key(n + 1, first);
    std::vector<int> by(n + 1, 0);
    std::vector<bool> joined(n + 1, false);
    std::string out = heading(w);
    ref_heap heap(key);
    for (int v = 1; v <= g.n; ++v) heap.push(v);
    if (n >= 1) {
        out += "lower\t1\t" + key_text(first) + "\t0\t-\n";
        heap.lower(1, 0);
        if (w.heap) out += heap.line();
    }
    while (!heap.empty()) {
        const int u = heap.pop();
        const std::size_t us = static_cast<std::size_t>(u);
        joined[us] = true;
        out += "take\t" + std::to_string(u) + "\t" + key_text(key[us]) + "\t" + from(by[us]) + "\n";
        if (w.heap) out += heap.line();
        const auto& l = g.lists[us];
        for (auto p = l.rbegin(); p != l.rend(); ++p) {
            const std::size_t v = static_cast<std::size_t>(p->first);
            if (joined[v] || p->second >= key[v]) {
                if (w.pairs)
                    out += "keep\t" + std::to_string(v) + "\t" +
                           (joined[v] ? std::string("tree") : key_text(key[v])) + "\t" +
                           std::to_string(p->second) + "\t" + std::to_string(u) + "\n";
                continue;
            }
            out += "lower\t" + std::to_string(v) + "\t" + key_text(key[v]) + "\t" +
                   std::to_string(p->second) + "\t" + std::to_string(u) + "\n";
            heap.lower(p->first, p->second);
            by[v] = u;
            if (w.heap) out += heap.line();
        }
    }
    std::int64_t total = 0;
    for (std::size_t v = 1; v <= n; ++v) total += key[v] == unset ? 0 : key[v];
    return out + caption + std::to_string(total) + "\n";
}

class runner {
protected:
    tempdir dir;

    // --trace on the file, against the reference; the last line is the
    // plain run's, and the takes after node 1's are --edges' lines.
    void check(const std::string& text) {
        const std::string path = dir.write("g.txt", text);
        const result r = mstcli({"--trace", path});
        ASSERT_EQ(r.out, reference(parse_graph(text)));
        EXPECT_EQ(r.status, 0);
        const result plain = mstcli({path});
        EXPECT_EQ(r.err, plain.err) << "the same notes";
        ASSERT_GE(r.out.size(), plain.out.size());
        EXPECT_EQ(r.out.substr(r.out.size() - plain.out.size()), plain.out);

        std::istringstream in(r.out);
        std::string line, edges;
        bool root = true;
        while (std::getline(in, line))
            if (line.rfind("take\t", 0) == 0) {
                if (!root) {
                    std::istringstream f(line.substr(5));
                    std::string node, key, by;
                    std::getline(f, node, '\t');
                    std::getline(f, key, '\t');
                    std::getline(f, by);
                    edges.append(by).append("\t").append(node).append("\t").append(key).append(
                        "\n");
                }
                root = false;
            }
        EXPECT_EQ(mstcli({"--edges", path}).out, edges + plain.out);

        // The heap and the pairs, on both stores, and the same notes.
        const std::string full = reference(parse_graph(text), false, both);
        for (const bool unbounded : {false, true}) {
            SCOPED_TRACE(unbounded ? "--unbounded --trace=heap,pairs" : "--trace=heap,pairs");
            std::vector<std::string> args = {"--trace=heap,pairs", path};
            if (unbounded) args.insert(args.begin(), "--unbounded");
            const result h = mstcli(args);
            ASSERT_EQ(h.out, full);
            EXPECT_EQ(h.err, plain.err);
        }
    }

    // --forest --trace on the file, on either store, against the reference
    // without a start key; the takes after node 1's that have a key are
    // --edges' lines, and each take without one begins another tree.
    void check_forest(const std::string& text) {
        const std::string path = dir.write("g.txt", text);
        const std::string want = reference(parse_graph(text), true);
        const result plain = mstcli({"--forest", path});
        EXPECT_EQ(plain.status, 0);
        std::istringstream in(want);
        std::string line, edges;
        int trees = 0;
        while (std::getline(in, line)) {
            if (line.rfind("take\t", 0) != 0) continue;
            std::istringstream f(line.substr(5));
            std::string node, key, by;
            std::getline(f, node, '\t');
            std::getline(f, key, '\t');
            std::getline(f, by);
            if (by == "-")
                ++trees;
            else
                edges.append(by).append("\t").append(node).append("\t").append(key).append("\n");
        }
        const std::string note =
            trees > 1 ? "mstcli: note: the total is that of a minimum spanning forest of " +
                            std::to_string(trees) + " trees\n"
                      : "";
        EXPECT_EQ(plain.err.substr(plain.err.size() - std::min(plain.err.size(), note.size())),
                  note);
        for (const bool unbounded : {false, true}) {
            SCOPED_TRACE(unbounded ? "--unbounded" : "fixed tables");
            std::vector<std::string> args = {"--forest", "--trace", path};
            if (unbounded) args.insert(args.begin(), "--unbounded");
            const result r = mstcli(args);
            ASSERT_EQ(r.out, want);
            EXPECT_EQ(r.err, plain.err);
            args[args.size() - 2] = "--trace=pairs,heap";
            const result h = mstcli(args);
            ASSERT_EQ(h.out, reference(parse_graph(text), true, both));
            EXPECT_EQ(h.err, plain.err);
            args[args.size() - 2] = "--edges";
            EXPECT_EQ(mstcli(args).out, edges + plain.out);
        }
    }
};

// ---------------------------------------------------------------------------
// Exact lines, which pin the reference too.

class MstcliTrace : public ::testing::Test, protected runner {};

TEST_F(MstcliTrace, TriangleStepByStep) {
    const std::string want = heading() +
                             "lower\t1\t1000\t0\t-\n"
                             "take\t1\t0\t-\n"
                             "lower\t3\t1000\t1\t1\n"
                             "lower\t2\t1000\t5\t1\n"
                             "take\t3\t1\t1\n"
                             "lower\t2\t5\t2\t3\n"
                             "take\t2\t2\t3\n" +
                             caption + "3\n";
    EXPECT_EQ(reference(parse_graph(triangle)), want);
    const result r = mstcli({"--trace", dir.write("g.txt", triangle)});
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The heap after each step, slot 1 first, and the pairs that lowered
// nothing: node 1 has left when node 3's pair to it is looked at, so its
// key shows as "tree"; the last take leaves the heap empty.
TEST_F(MstcliTrace, TriangleWithHeapAndPairs) {
    const std::string want = heading(both) +
                             "lower\t1\t1000\t0\t-\n"
                             "heap\t1:0 2:1000 3:1000\n"
                             "take\t1\t0\t-\n"
                             "heap\t3:1000 2:1000\n"
                             "lower\t3\t1000\t1\t1\n"
                             "heap\t3:1 2:1000\n"
                             "lower\t2\t1000\t5\t1\n"
                             "heap\t3:1 2:5\n"
                             "take\t3\t1\t1\n"
                             "heap\t2:5\n"
                             "lower\t2\t5\t2\t3\n"
                             "heap\t2:2\n"
                             "keep\t1\ttree\t1\t3\n"
                             "take\t2\t2\t3\n"
                             "heap\n"
                             "keep\t3\ttree\t2\t2\n"
                             "keep\t1\ttree\t5\t2\n" +
                             caption + "3\n";
    EXPECT_EQ(reference(parse_graph(triangle), false, both), want);
    const result r = mstcli({"--trace=heap,pairs", dir.write("g.txt", triangle)});
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// A pair as heavy as a waiting node's key is kept with that key; with
// --forest, a key not yet set shows as "-" in the heap and keep lines.
TEST_F(MstcliTrace, KeepShowsTheKeyOfAWaitingNode) {
    const std::string text = "3\n2 2 5 3 5\n2 1 5 3 7\n2 1 5 2 7\n";
    const std::string path = dir.write("g.txt", text);
    const result r = mstcli({"--trace=pairs", path});
    EXPECT_NE(r.out.find("keep\t2\t5\t7\t3\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out, reference(parse_graph(text), false, {false, true}));
    const result f = mstcli({"--forest", "--trace=heap", dir.write("f.txt", "3 1 2 4 1 1 4 0")});
    EXPECT_NE(f.out.find("heap\t1:0 2:- 3:-\n"), std::string::npos) << f.out;
    EXPECT_EQ(f.out, reference(parse_graph("3 1 2 4 1 1 4 0"), true, {true, false}));
}

// Only --trace=WHAT takes words: "--trace heap" reads a file named heap.
TEST_F(MstcliTrace, WordAfterABlankIsTheFile) {
    dir.write("heap", triangle);
    const result r = mstcli({"--trace", "heap"}, dir.path());
    EXPECT_EQ(r.out, reference(parse_graph(triangle)));
    EXPECT_EQ(r.status, 0);
}

// Nodes that kept the start key leave at it, with no node to name.
TEST_F(MstcliTrace, NodesAtTheStartKey) {
    const std::string want = heading() +
                             "lower\t1\t1000\t0\t-\n"
                             "take\t1\t0\t-\n"
                             "take\t3\t1000\t-\n"
                             "lower\t2\t1000\t7\t3\n"
                             "take\t2\t7\t3\n" +
                             caption + "1007\n";
    const std::string text = "3 0 0 1 2 7";
    EXPECT_EQ(reference(parse_graph(text)), want);
    launch l;
    l.argv = {prog, "--trace", "g.txt"};
    l.dir = dir.path();
    dir.write("g.txt", text);
    const result r = run(l);
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, one_way_note("mstcli", "g.txt:1:9", 1) + kept_note("mstcli", 1, 1000, 2));
    EXPECT_EQ(r.status, 0);
}

// Another start key shows in node 1's first line and in every key it
// keeps; with --unbounded the steps are the same, line for line.
TEST_F(MstcliTrace, WithAnotherStartKeyAndUnbounded) {
    const std::string want = heading() +
                             "lower\t1\t5\t0\t-\n"
                             "take\t1\t0\t-\n"
                             "lower\t2\t5\t3\t1\n"
                             "take\t2\t3\t1\n"
                             "take\t3\t5\t-\n" +
                             caption + "8\n";
    const std::string path = dir.write("g.txt", "3\n2 2 3 3 9\n1 1 3\n1 1 9\n");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--trace", "--start-key", "5", path},
             {"--start-key=5", "--unbounded", "--trace", path},
         }) {
        const result r = mstcli(args);
        EXPECT_EQ(r.out, want) << testing::PrintToString(args);
        EXPECT_EQ(r.err, kept_note("mstcli", 1, 5));
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(MstcliTrace, EmptyGraphHasTheHeadingAndTheTotal) {
    for (const std::string text : {"0", "-2147483648"}) {
        const result r = mstcli({"--trace", dir.write("g.txt", text)});
        EXPECT_EQ(r.out, heading() + caption + "0\n") << text;
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(MstcliTrace, StandardInput) {
    launch l;
    l.argv = {prog, "--trace", "-"};
    l.input = dir.write("g.txt", triangle);
    const result r = run(l);
    EXPECT_EQ(r.out, reference(parse_graph(triangle)));
    EXPECT_EQ(r.status, 0);
}

// On Windows every line ends in CR LF, as the total's does.
TEST_F(MstcliTrace, LineEndsAsWritten) {
    launch l;
    l.argv = {prog, "--trace", dir.write("g.txt", triangle)};
    l.raw = true;
    const result r = run(l);
    EXPECT_EQ(r.out, native_lines(reference(parse_graph(triangle))));
}

// ---------------------------------------------------------------------------
// Named rows against the reference: ties, weights at the start key, pairs
// under one end, pairs to a node itself, negative and extreme weights.

struct trace_case : row {
    std::string text;
};

class MstcliTraceRow : public ::testing::TestWithParam<trace_case>, protected runner {};

TEST_P(MstcliTraceRow, MatchesTheReference) { check(GetParam().text); }

TEST_P(MstcliTraceRow, ForestMatchesTheReference) { check_forest(GetParam().text); }

const std::vector<trace_case> trace_cases = {
    {{"triangle"}, triangle},
    {{"one_node_self_pairs"}, "1 2 1 5 1 -3"},
    {{"two_nodes_no_pairs"}, "2 0 0"},
    {{"five_nodes_no_pairs"}, "5 0 0 0 0 0"},
    {{"weight_1000_does_not_lower"}, "3 1 2 1000 1 1 1000 0"},
    {{"weight_999_lowers"}, "3 1 2 999 1 1 999 0"},
    {{"one_way_pair_under_node_2"}, "2 0 1 1 5"},
    {{"equal_pair_later_is_not_taken"}, "3\n2 2 5 3 1\n2 1 5 3 5\n2 1 1 2 5\n"},
    {{"lighter_pair_to_a_node_in_the_tree"}, "3\n2 2 1 3 5\n1 1 1\n1 2 -7\n"},
    {{"duplicate_lighter_listed_last"}, "2 2 2 9 2 3 0"},
    {{"tie_node_3_listed_last"}, "4\n2 2 5 3 5\n2 1 5 4 2\n2 1 5 4 2\n2 2 2 3 2\n"},
    {{"tie_node_2_listed_last"}, "4\n2 3 5 2 5\n2 1 5 4 2\n2 1 5 4 2\n2 2 2 3 2\n"},
    {{"one_way_tie"}, "3 2 2 5 3 5 1 3 1 0"},
    {{"negative_count"}, "3 2 2 4 3 4 -5 1 3 4"},
    {{"least_weights"},
     "3 2 2 -2147483648 3 -2147483648 2 1 -2147483648 3 -2147483648"
     " 2 1 -2147483648 2 -2147483648"},
    {{"largest_weights"}, "2 1 2 2147483647 1 1 2147483647"},
    {{"graph_in_parts"}, "6\n1 2 1\n2 1 1 3 2\n1 2 2\n1 5 7\n1 4 7\n0\n"},
};

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliTraceRow, ::testing::ValuesIn(trace_cases), row_name());

class MstcliTraceSample : public ::testing::TestWithParam<const char*>, protected runner {};

TEST_P(MstcliTraceSample, MatchesTheReference) {
    check(slurp(std::string(EXAMPLES) + "/" + GetParam()));
    check_forest(slurp(std::string(EXAMPLES) + "/" + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Examples, MstcliTraceSample,
                         ::testing::Values("triangle.txt", "roads.txt", "islands.txt", "DROZ1.DAT"),
                         [](const auto& row) {
                             std::string name = row.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// ---------------------------------------------------------------------------
// Seeded random graphs: weights with many ties, at and around the start key,
// pairs under one end or both, pairs to a node itself.

std::string random_text(std::mt19937& rng, int n, int pairs) {
    return make_random_graph(
               rng,
               {.n = n, .pairs = pairs, .weights = around(start_key), .self = 12, .one_way = 3})
        .text;
}

class MstcliTraceRandom : public ::testing::TestWithParam<unsigned>, protected runner {};

TEST_P(MstcliTraceRandom, GraphOfTheSeed) {
    std::mt19937 rng(4242 + GetParam());
    const int n = static_cast<int>(rng() % 14) + 1;
    const std::string text = random_text(rng, n, static_cast<int>(rng() % (4u * n + 1)));
    SCOPED_TRACE("file:\n" + text);
    check(text);
    check_forest(text);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MstcliTraceRandom,
                         ::testing::Range(0u, 24u, static_cast<unsigned>(sample_step)),
                         [](const auto& row) { return "seed_" + std::to_string(row.param); });

TEST_F(MstcliTrace, LargestGraph) {
    std::mt19937 rng(99);
    // 9999 nodes and 30000 pairs fill the table to its last slot.
    const std::string text = random_text(rng, 9999, 30000);
    const std::string path = dir.write("g.txt", text);
    const result r = mstcli({"--trace", path});
    EXPECT_EQ(r.out, reference(parse_graph(text)));
    EXPECT_EQ(r.status, 0);
}

// ---------------------------------------------------------------------------
// The option with others, and with a refused file.

struct usage_case : row {
    std::vector<std::string> args;
    std::string err;
};

class MstcliTraceUsage : public ::testing::TestWithParam<usage_case>, protected runner {};

TEST_P(MstcliTraceUsage, IsAUsageError) {
    std::vector<std::string> args = GetParam().args;
    args.push_back(dir.write("g.txt", triangle));
    const result r = mstcli(args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 1);
}

// The options named in the order of mstcli --help.
const std::string with_edges =
    "mstcli: --edges and --trace cannot be used together (try mstcli --help)\n";
const std::string with_dot =
    "mstcli: --dot and --trace cannot be used together (try mstcli --help)\n";

const std::vector<usage_case> usage_cases = {
    {{"trace_edges"}, {"--trace", "--edges"}, with_edges},
    {{"edges_trace"}, {"--edges", "--trace"}, with_edges},
    {{"trace_dot"}, {"--trace", "--dot"}, with_dot},
    {{"dot_trace"}, {"--dot", "--trace"}, with_dot},
    {{"words_edges"}, {"--trace=heap", "--edges"}, with_edges},
    // A bad word is quoted alone, the first one found.
    {{"unknown_word"}, {"--trace=foo"}, "mstcli: invalid trace 'foo' (try mstcli --help)\n"},
    {{"unknown_after_good"},
     {"--trace=heap,Pairs,x"},
     "mstcli: invalid trace 'Pairs' (try mstcli --help)\n"},
    {{"empty"}, {"--trace="}, "mstcli: invalid trace '' (try mstcli --help)\n"},
    {{"trailing_comma"}, {"--trace=heap,"}, "mstcli: invalid trace '' (try mstcli --help)\n"},
    {{"blank_in_list"},
     {"--trace=heap, pairs"},
     "mstcli: invalid trace ' pairs' (try mstcli --help)\n"},
};

INSTANTIATE_TEST_SUITE_P(Options, MstcliTraceUsage, ::testing::ValuesIn(usage_cases), row_name());

// The words of --trace=WHAT, in any order, repeats allowed: the heading
// names the lines asked for, and the lines follow on both stores.
struct words_case : row {
    std::string what;
    words want;
};

class MstcliTraceWords : public ::testing::TestWithParam<words_case>, protected runner {};

TEST_P(MstcliTraceWords, AddTheirLines) {
    const std::string text = "4\n2 2 5 3 5\n2 1 5 4 2\n2 1 5 4 2\n2 2 2 3 2\n";
    const std::string path = dir.write("g.txt", text);
    for (const bool unbounded : {false, true}) {
        std::vector<std::string> args = {"--trace=" + GetParam().what, path};
        if (unbounded) args.insert(args.begin(), "--unbounded");
        const result r = mstcli(args);
        EXPECT_EQ(r.out, reference(parse_graph(text), false, GetParam().want)) << unbounded;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), heading(GetParam().want));
        EXPECT_EQ(r.status, 0);
    }
}

const std::vector<words_case> words_cases = {
    {{"heap"}, "heap", {true, false}},
    {{"pairs"}, "pairs", {false, true}},
    {{"pairs_heap"}, "pairs,heap", {true, true}},
    {{"repeated"}, "heap,heap,pairs,heap", {true, true}},
};

INSTANTIATE_TEST_SUITE_P(Options, MstcliTraceWords, ::testing::ValuesIn(words_cases), row_name());

} // namespace
