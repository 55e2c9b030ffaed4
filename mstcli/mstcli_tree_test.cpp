// SPDX-License-Identifier: MIT
// mstcli --edges and --dot: the tree itself, as lines and as a picture.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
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
#include "random_graph.h"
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

// The words of a well-formed graph file, split at blanks, with their places.
struct word {
    std::string text;
    long long line, col;
};

std::vector<word> words_of(const std::string& text) {
    std::vector<word> words;
    long long line = 1, col = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            if (text[i] == '\n') {
                ++line;
                col = 0;
            }
            ++i;
            ++col;
            continue;
        }
        word w{"", line, col};
        for (; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])); ++i, ++col)
            w.text += text[i];
        words.push_back(w);
    }
    return words;
}

std::string place(const word& w) { return std::to_string(w.line) + ":" + std::to_string(w.col); }

// The notes on the file that mstcli writes before the start key's, for a
// well-formed file named g.txt in the working directory: text after the
// last block, then the pairs listed under one end only (counted into
// one_way): those of an edge and weight under each end are matched in file
// order, and the later ones of the side with more are left over.
std::string file_notes(const std::string& text, std::int64_t& one_way) {
    const std::vector<word> w = words_of(text);
    std::size_t i = 0;
    const int n = std::stoi(w[i++].text);
    struct listed {
        int from, to;
        std::int32_t weight;
        std::size_t target; // its word
    };
    std::vector<listed> pairs;
    for (int u = 1; u <= n; ++u) {
        const int k = std::stoi(w[i++].text);
        for (int j = 0; j < k; ++j, i += 2)
            pairs.push_back({u, std::stoi(w[i].text), std::stoi(w[i + 1].text), i});
    }
    std::string notes;
    // After a count of 0 or less the note says that the graph was empty.
    if (i < w.size() && n <= 0)
        notes += empty_count_note("g.txt:" + place(w[i]), n);
    else if (i < w.size())
        notes += after_blocks_note("mstcli", "g.txt:" + place(w[i]));

    std::map<std::tuple<int, int, std::int32_t>, std::pair<std::vector<std::size_t>,
                                                           std::vector<std::size_t>>>
        sides; // by edge and weight: the pairs from its smaller end, from its larger
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const listed& x = pairs[p];
        if (x.from == x.to) continue;
        auto& side = sides[{std::min(x.from, x.to), std::max(x.from, x.to), x.weight}];
        (x.from < x.to ? side.first : side.second).push_back(p);
    }
    one_way = 0;
    std::size_t first = pairs.size();
    for (const auto& [edge, side] : sides) {
        const auto& more = side.first.size() > side.second.size() ? side.first : side.second;
        const std::size_t matched = std::min(side.first.size(), side.second.size());
        for (std::size_t j = matched; j < more.size(); ++j) {
            ++one_way;
            first = std::min(first, more[j]);
        }
    }
    if (one_way > 0)
        notes += one_way_note("mstcli", "g.txt:" + place(w[pairs[first].target]), one_way);
    return notes;
}

std::string file_notes(const std::string& text) {
    std::int64_t one_way = 0;
    return file_notes(text, one_way);
}

// What mstcli says on standard error after a total to which nodes that kept
// the start key added it: as many as --edges lists without a parent ("-").
// The graph's parts, from its file, name the note after it.
std::string kept_note_after(const std::string& edges, const std::string& text) {
    std::int64_t kept = edges.rfind("-\t", 0) == 0 ? 1 : 0;
    for (std::size_t at = edges.find("\n-\t"); at != std::string::npos;
         at = edges.find("\n-\t", at + 1))
        ++kept;
    std::int64_t one_way = 0;
    file_notes(text, one_way);
    return kept_note("mstcli", kept, start_key, parts_of(parse_graph(text)), one_way != 0);
}

class mstcli_runner {
protected:
    tempdir dir;

    // Runs mstcli with the option on g.txt, holding text, named from its
    // folder as the notes name it, the same on every platform.
    result on(const std::string& option, const std::string& text) {
        dir.write("g.txt", text);
        if (option.empty()) return mstcli({"g.txt"}, dir.path());
        return mstcli({option, "g.txt"}, dir.path());
    }
};

// ---------------------------------------------------------------------------
// What --edges prints, checked against the file alone.

struct tree_line {
    int parent; // 0 for "-"
    int node;
    std::int64_t weight;
};

// Splits --edges output into its tree lines and the caption's total; fails
// the test on any line of another shape.
std::vector<tree_line> tree_lines(const std::string& out, std::int64_t& total) {
    std::vector<tree_line> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(caption, 0) == 0) {
            total = std::stoll(line.substr(caption.size()));
            EXPECT_EQ(line, caption + std::to_string(total)) << "the caption line as ever";
            EXPECT_TRUE(in.peek() == EOF) << "the caption line comes last";
            return lines;
        }
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos ||
            line.find('\t', t2 + 1) != std::string::npos) {
            ADD_FAILURE() << "not PARENT<TAB>NODE<TAB>WEIGHT: " << line;
            return lines;
        }
        const std::string p = line.substr(0, t1);
        const tree_line l{p == "-" ? 0 : std::stoi(p), std::stoi(line.substr(t1 + 1, t2 - t1 - 1)),
                          std::stoll(line.substr(t2 + 1))};
        EXPECT_EQ(line, (l.parent == 0 ? "-" : std::to_string(l.parent)) + "\t" +
                            std::to_string(l.node) + "\t" + std::to_string(l.weight))
            << "numbers in plain decimal";
        lines.push_back(l);
    }
    ADD_FAILURE() << "no caption line";
    return lines;
}

// Replays the lines as Prim's algorithm from node 1 with the start key, the
// nodes leaving in the order of the lines: each line's node must hold a least
// key of the nodes not yet out, its weight must be that key, and its parent
// the node whose pair last lowered it (the first to offer the least weight),
// or "-" when none did. So the lines form a tree over the nodes reached,
// every edge is a pair of the file with its weight, and the weights add up
// to the total. Returns the number of nodes that joined at the start key.
int check_tree(const graph& g, const std::string& out) {
    std::int64_t total = 0;
    const std::vector<tree_line> lines = tree_lines(out, total);
    const std::size_t n = static_cast<std::size_t>(std::max(g.n, 0));
    int at_start_key = 0;
    EXPECT_EQ(lines.size(), n == 0 ? 0 : n - 1) << "one line per node after node 1";
    if (n == 0 || lines.size() != n - 1) return at_start_key;

    std::vector<std::int64_t> key(n + 1, start_key);
    std::vector<int> by(n + 1, 0); // the node whose pair set the key
    std::vector<bool> out_of_heap(n + 1, false);
    std::set<std::pair<std::int64_t, int>> heap;
    key[1] = 0;
    for (int v = 1; v <= g.n; ++v) heap.emplace(key[static_cast<std::size_t>(v)], v);

    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = i == 0 ? 1 : lines[i - 1].node;
        const std::size_t vs = static_cast<std::size_t>(v);
        if (i > 0) {
            const tree_line& l = lines[i - 1];
            SCOPED_TRACE("line " + std::to_string(i) + ": " + std::to_string(l.parent) + " " +
                         std::to_string(v) + " " + std::to_string(l.weight));
            if (v < 2 || v > g.n || out_of_heap[vs]) {
                ADD_FAILURE() << "each node after node 1 once";
                return at_start_key;
            }
            EXPECT_EQ(l.weight, key[vs]) << "the key the node left with";
            EXPECT_EQ(l.weight, heap.begin()->first) << "a least key leaves first";
            EXPECT_EQ(l.parent, by[vs]);
            if (l.parent != 0) {
                EXPECT_TRUE(out_of_heap[static_cast<std::size_t>(l.parent)]);
                const auto& pl = g.lists[static_cast<std::size_t>(l.parent)];
                EXPECT_NE(
                    std::find(pl.begin(), pl.end(),
                              std::pair<int, std::int32_t>(v, static_cast<std::int32_t>(l.weight))),
                    pl.end())
                    << "a pair of the file";
            } else {
                EXPECT_EQ(l.weight, start_key);
                ++at_start_key;
            }
            sum += l.weight;
        }
        heap.erase({key[vs], v});
        out_of_heap[vs] = true;
        for (const auto& [t, w] : g.lists[vs]) {
            const std::size_t ts = static_cast<std::size_t>(t);
            if (out_of_heap[ts] || w >= key[ts]) continue;
            heap.erase({key[ts], t});
            key[ts] = w;
            by[ts] = v;
            heap.emplace(w, t);
        }
    }
    EXPECT_EQ(sum, total) << "the weights add up to the total";
    return at_start_key;
}

// ---------------------------------------------------------------------------
// Named rows: the exact lines, which pin the rules for ties.

struct edges_case : row {
    std::string text;
    std::string edges; // the lines before the caption
    std::string total;
};

class MstcliEdges : public ::testing::TestWithParam<edges_case>, protected mstcli_runner {};

TEST_P(MstcliEdges, ListsTheTreeBeforeTheTotal) {
    const edges_case& c = GetParam();
    const result r = on("--edges", c.text);
    EXPECT_EQ(r.out, c.edges + mstcli_line(c.total));
    EXPECT_EQ(r.err, file_notes(c.text) + kept_note_after(c.edges, c.text));
    EXPECT_EQ(r.status, 0);
    check_tree(parse_graph(c.text), r.out);
    // Without the option, the caption line alone, as it always was, and
    // the same notes.
    const result plain = on("", c.text);
    EXPECT_EQ(plain.out, mstcli_line(c.total));
    EXPECT_EQ(plain.err, r.err);
}

const std::vector<edges_case> edges_cases = {
    {{"triangle"}, triangle, "1\t3\t1\n3\t2\t2\n", "3"},
    {{"zero_nodes"}, "0", "", "0"},
    {{"negative_node_count"}, "-3 1 2 3", "", "0"},
    // The least 32-bit count: its lines once started at n - 1, which wraps.
    {{"least_node_count"}, "-2147483648", "", "0"},
    {{"one_node_self_pairs"}, "1 2 1 5 1 -3", "", "0"},
    // Nodes that no pair lowers leave in the heap's order for equal keys.
    {{"two_nodes_no_pairs"}, "2 0 0", "-\t2\t1000\n", "1000"},
    {{"five_nodes_no_pairs"},
     "5 0 0 0 0 0",
     "-\t5\t1000\n-\t4\t1000\n-\t3\t1000\n-\t2\t1000\n",
     "4000"},
    {{"weight_1000_does_not_lower"}, "3 1 2 1000 1 1 1000 0", "-\t3\t1000\n-\t2\t1000\n", "2000"},
    {{"weight_999_lowers"}, "3 1 2 999 1 1 999 0", "1\t2\t999\n-\t3\t1000\n", "1999"},
    // Pairs are followed only from the node whose block lists them.
    {{"one_way_pair_under_node_2"}, "2 0 1 1 5", "-\t2\t1000\n", "1000"},
    {{"one_way_pair_under_node_1"}, "2 1 2 5 0", "1\t2\t5\n", "5"},
    // A pair as heavy as the key does not lower it: the first node to offer
    // the weight stays the parent.
    {{"equal_pair_later_is_not_taken"},
     "3\n2 2 5 3 1\n2 1 5 3 5\n2 1 1 2 5\n",
     "1\t3\t1\n1\t2\t5\n",
     "6"},
    {{"lighter_pair_later_is_taken"},
     "3\n2 2 5 3 1\n2 1 5 3 4\n2 1 1 2 4\n",
     "1\t3\t1\n3\t2\t4\n",
     "5"},
    // A node in the tree keeps its parent, however light a later pair to it.
    {{"lighter_pair_to_a_node_in_the_tree_is_not_taken"},
     "3\n2 2 1 3 5\n1 1 1\n1 2 -7\n",
     "1\t2\t1\n1\t3\t5\n",
     "6"},
    // Two pairs to one node in one block: the lighter counts, in either order.
    {{"duplicate_lighter_listed_last"}, "2 2 2 9 2 3 0", "1\t2\t3\n", "3"},
    {{"duplicate_lighter_listed_first"}, "2 2 2 3 2 9 0", "1\t2\t3\n", "3"},
    // Node 1 gives nodes 2 and 3 the same key 5; each reaches node 4 at 2.
    // Node 1's list runs from its last pair, so the node listed last is
    // lowered first, rises to the top, leaves first and becomes node 4's
    // parent; node 4 then takes the other node at 2.
    {{"tie_node_3_listed_last_leaves_first"},
     "4\n2 2 5 3 5\n2 1 5 4 2\n2 1 5 4 2\n2 2 2 3 2\n",
     "1\t3\t5\n3\t4\t2\n4\t2\t2\n",
     "9"},
    {{"tie_node_2_listed_last_leaves_first"},
     "4\n2 3 5 2 5\n2 1 5 4 2\n2 1 5 4 2\n2 2 2 3 2\n",
     "1\t2\t5\n2\t4\t2\n4\t3\t2\n",
     "9"},
    // The same with one-way pairs, where the tie also decides the total.
    {{"one_way_tie_node_3_leaves_first"}, "3 2 2 5 3 5 1 3 1 0", "1\t3\t5\n1\t2\t5\n", "10"},
    {{"one_way_tie_node_2_leaves_first"}, "3 2 3 5 2 5 1 3 1 0", "1\t2\t5\n2\t3\t1\n", "6"},
    {{"negative_weights"}, "3 2 2 -5 3 -1 2 1 -5 3 -2 2 1 -1 2 -2", "1\t2\t-5\n2\t3\t-2\n", "-7"},
    {{"least_weights"},
     "3 2 2 -2147483648 3 -2147483648 2 1 -2147483648 3 -2147483648"
     " 2 1 -2147483648 2 -2147483648",
     "1\t3\t-2147483648\n1\t2\t-2147483648\n",
     "-4294967296"},
    // {1,2,3} by 1 and 2; {4,5} by 7 once node 4 joins at 1000; {6} alone.
    {{"graph_in_parts"},
     "6\n1 2 1\n2 1 1 3 2\n1 2 2\n1 5 7\n1 4 7\n0\n",
     "1\t2\t1\n2\t3\t2\n-\t4\t1000\n4\t5\t7\n-\t6\t1000\n",
     "2010"},
};

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliEdges, ::testing::ValuesIn(edges_cases), row_name());

struct sample_case : row {
    std::string edges;
    std::string total;
};

class MstcliSampleEdges : public ::testing::TestWithParam<sample_case>, protected mstcli_runner {};

TEST_P(MstcliSampleEdges, ListsTheTreeOfTheSample) {
    const sample_case& c = GetParam();
    const std::string path = std::string(EXAMPLES) + "/" + c.name;
    const result r = mstcli({"--edges", path});
    EXPECT_EQ(r.out, c.edges + mstcli_line(c.total));
    EXPECT_EQ(r.err, kept_note_after(c.edges, slurp(path))) << "no note on the file";
    EXPECT_EQ(r.status, 0);
    check_tree(parse_graph(slurp(path)), r.out);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MstcliSampleEdges,
    ::testing::Values(
        sample_case{{"triangle.txt"}, "1\t3\t1\n3\t2\t2\n", "3"},
        sample_case{{"roads.txt"}, "1\t3\t35\n3\t2\t28\n3\t5\t47\n5\t4\t33\n4\t6\t39\n", "182"},
        sample_case{{"islands.txt"},
                    "1\t2\t3\n2\t3\t4\n3\t4\t2\n-\t5\t1000\n5\t6\t1\n6\t7\t5\n"
                    "-\t8\t1000\n",
                    "2015"},
        sample_case{{"DROZ1.DAT"}, "1\t3\t1\n3\t4\t2\n1\t2\t3\n", "6"}),
    [](const auto& row) {
        std::string name = row.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// ---------------------------------------------------------------------------
// Seeded random graphs.

// `pairs` pairs over n nodes; with both_ends every edge is listed under both
// of its ends (a pair to its own node once), else every pair is one-way.
// Blocks are shuffled, so lists run in no particular order.
random_graph make_graph(std::mt19937& rng, int n, int pairs, bool both_ends) {
    return make_random_graph(rng, {.n = n,
                                   .pairs = pairs,
                                   .weights = around(start_key),
                                   .self = 16,
                                   .one_way = both_ends ? 0 : 1});
}

class MstcliRandomEdges : public ::testing::Test, protected mstcli_runner {
protected:
    // Runs --edges and the plain program on g and checks the tree; with
    // every edge listed under both ends, also the total against Kruskal, and
    // that every part but node 1's has one node that joined at the start key
    // (the first of it to leave the heap), and only that one.
    void check(const random_graph& g, bool both_ends) {
        const std::string& text = g.text;
        const result r = on("--edges", text);
        std::int64_t one_way = 0;
        const std::string notes = file_notes(text, one_way);
        ASSERT_EQ(r.err, notes + kept_note_after(r.out, text));
        ASSERT_EQ(r.status, 0);
        // The pairs the note counts are the ones the picture draws as
        // arrows.
        const result dot = on("--dot", text);
        EXPECT_EQ(dot.err, notes);
        std::int64_t arrows = 0;
        for (std::size_t at = dot.out.find("dir=forward"); at != std::string::npos;
             at = dot.out.find("dir=forward", at + 1))
            ++arrows;
        EXPECT_EQ(arrows, one_way);
        const result plain = on("", text);
        ASSERT_GE(r.out.size(), plain.out.size());
        EXPECT_EQ(r.out.substr(r.out.size() - plain.out.size()), plain.out)
            << "the last line is the plain run's output";
        const int at_start_key = check_tree(g.file, r.out);
        if (!both_ends || ::testing::Test::HasFailure()) return;
        const forest want = kruskal(g.file.n, g.edges, start_key);
        EXPECT_EQ(plain.out, mstcli_line(std::to_string(want.total)));
        EXPECT_EQ(at_start_key, want.parts - 1);
    }
};

// One test per seed, so that each runs on its own and a failure names its
// seed; a third of them list every pair one way only.
class MstcliSmallRandom : public MstcliRandomEdges,
                          public ::testing::WithParamInterface<unsigned> {};

TEST_P(MstcliSmallRandom, GraphOfTheSeed) {
    std::mt19937 rng(20261213 + GetParam());
    const bool both_ends = GetParam() % 3 != 0;
    const int n = static_cast<int>(rng() % 12) + 1;
    const int pairs = static_cast<int>(rng() % static_cast<unsigned>(4 * n + 1));
    const random_graph g = make_graph(rng, n, pairs, both_ends);
    SCOPED_TRACE("file:\n" + g.text);
    check(g, both_ends);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MstcliSmallRandom, ::testing::Range(0u, 40u),
                         [](const auto& row) { return "seed_" + std::to_string(row.param); });

TEST_F(MstcliRandomEdges, LargestGraphs) {
    std::mt19937 rng(12);
    for (const bool both_ends : {true, false}) {
        SCOPED_TRACE(both_ends ? "both ends" : "one way");
        // 9999 nodes and 30000 pairs fill the table to its last slot.
        check(make_graph(rng, 9999, 30000, both_ends), both_ends);
    }
}

// ---------------------------------------------------------------------------
// --dot: the graph as text for Graphviz.

struct dot_case : row {
    std::string text;
    std::string dot;
};

class MstcliDot : public ::testing::TestWithParam<dot_case>, protected mstcli_runner {};

TEST_P(MstcliDot, PrintsTheGraphInsteadOfTheTotal) {
    const dot_case& c = GetParam();
    const result r = on("--dot", c.text);
    EXPECT_EQ(r.out, c.dot);
    EXPECT_EQ(r.err, file_notes(c.text)) << "the notes on the file; none on the start key";
    EXPECT_EQ(r.status, 0);
}

// The legend is left out where there is no node to mark.
std::string dot_head(const std::string& total, bool legend = true) {
    return "digraph mstcli {\n"
           "  graph [label=\"total " +
           total +
           (legend ? "\\lbold: tree edge; dashed: joined at the start key 1000\\larrow: pair "
                     "listed under one end only; double circle: node 1\\l#k: k-th node to join "
                     "the tree\\l"
                   : "") +
           "\"];\n"
           "  node [shape=circle];\n"
           "  edge [dir=none];\n";
}

const std::string other = "color=gray50, fontcolor=gray50, constraint=false";

const std::vector<dot_case> dot_cases = {
    {{"zero_nodes"}, "0", dot_head("0", false) + "}\n"},
    {{"negative_node_count"}, "-3 1 2 3", dot_head("0", false) + "}\n"},
    {{"least_node_count"}, "-2147483648", dot_head("0", false) + "}\n"},
    {{"one_node"}, "1 0", dot_head("0") + "  1 [shape=doublecircle, label=\"1\\n#1\"];\n}\n"},
    // Edges listed under both ends are drawn once; a tree edge runs from
    // parent to child, so the picture hangs from node 1. Node 3 joins
    // second, node 2 third.
    {{"triangle"},
     triangle,
     dot_head("3") +
         "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 [label=\"2\\n#3\"];\n"
         "  3 [label=\"3\\n#2\"];\n"
         "  1 -> 2 [label=\"5\", " +
         other +
         "];\n"
         "  1 -> 3 [label=\"1\", style=bold];\n"
         "  3 -> 2 [label=\"2\", style=bold];\n}\n"},
    // Node 1 lists 2 at 5 twice, node 2 lists 1 at 5 once: one edge and one
    // arrow. 1 -> 3 is one-way and in the tree; 4 -> 2 one-way and not;
    // node 4 keeps the start key; node 3's pairs to itself have no arrow.
    {{"arrows_loops_and_a_node_at_the_start_key"},
     "4\n3 2 5 2 5 3 5\n1 1 5\n2 3 1 3 7\n1 2 3\n",
     dot_head("1010") +
         "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 [label=\"2\\n#3\"];\n"
         "  3 [label=\"3\\n#2\"];\n"
         "  4 [style=dashed, xlabel=\"1000\", label=\"4\\n#4\"];\n"
         "  1 -> 2 [label=\"5\", style=bold];\n"
         "  1 -> 2 [label=\"5\", dir=forward, " +
         other +
         "];\n"
         "  1 -> 3 [label=\"5\", dir=forward, style=bold];\n"
         "  4 -> 2 [label=\"3\", dir=forward, " +
         other +
         "];\n"
         "  3 -> 3 [label=\"1\", " +
         other +
         "];\n"
         "  3 -> 3 [label=\"7\", " +
         other + "];\n}\n"},
    // One edge listed under both ends at two weights is two arrows; the
    // lighter one under node 2 is the tree's.
    {{"both_ends_at_other_weights"},
     "2 1 2 5 1 1 -3",
     dot_head("5") +
         "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 [label=\"2\\n#2\"];\n"
         "  2 -> 1 [label=\"-3\", dir=forward, " +
         other +
         "];\n"
         "  1 -> 2 [label=\"5\", dir=forward, style=bold];\n}\n"},
    // Two pairs from node 1 to node 2: only the lighter, which set the key,
    // is the tree's.
    {{"two_pairs_from_the_parent_to_one_node"},
     "2\n2 2 5 2 3\n0\n",
     dot_head("3") +
         "  1 [shape=doublecircle, label=\"1\\n#1\"];\n  2 [label=\"2\\n#2\"];\n"
         "  1 -> 2 [label=\"3\", dir=forward, style=bold];\n"
         "  1 -> 2 [label=\"5\", dir=forward, " +
         other + "];\n}\n"},
};

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliDot, ::testing::ValuesIn(dot_cases), row_name());

// ---------------------------------------------------------------------------
// The options change what a run prints, never what it refuses: the same
// message and status as without them. Each case runs in a folder of its own
// with g.txt holding `text`.

struct refusal_case : row {
    std::vector<std::string> args; // after the option
    std::string text;
};

struct refusal_row {
    refusal_case input;
    std::string option;
};

void PrintTo(const refusal_row& c, std::ostream* os) { *os << c.input.name << c.option; }

class MstcliOptionRefusal : public ::testing::TestWithParam<refusal_row> {};

TEST_P(MstcliOptionRefusal, SameAsWithoutTheOption) {
    const refusal_row& c = GetParam();
    tempdir dir;
    dir.write("g.txt", c.input.text);
    const result plain = mstcli(c.input.args, dir.path());
    std::vector<std::string> args = c.input.args;
    args.insert(args.begin(), c.option);
    const result with = mstcli(args, dir.path());
    EXPECT_NE(plain.status, 0) << "a refusal";
    EXPECT_NE(plain.err, "");
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(with.err, plain.err);
    EXPECT_EQ(with.out, plain.out);
    EXPECT_EQ(with.status, plain.status);
}

const std::vector<refusal_case> refusal_cases = {
    {{"no_file"}, {}, triangle},
    {{"unknown_option"}, {"-x", "g.txt"}, triangle},
    {{"missing_file"}, {"none.txt"}, triangle},
    {{"directory"}, {"."}, triangle},
    {{"empty_file"}, {"g.txt"}, ""},
    {{"text_for_a_number"}, {"g.txt"}, "2 1 x 5"},
    {{"too_many_nodes"}, {"g.txt"}, "10000"},
    {{"count_beyond_the_table"}, {"g.txt"}, "5 50000 1 1"},
    {{"target_outside_the_nodes"}, {"g.txt"}, "3\n0\n1 7 1\n0\n"},
    {{"weight_missing"}, {"g.txt"}, "2\n1 2"},
    {{"weight_beyond_32_bits"}, {"g.txt"}, "2\n1 2 -2147483649\n1 1 5"},
};

std::vector<refusal_row> refusal_rows() {
    std::vector<refusal_row> rows;
    for (const char* option : {"--edges", "--dot", "--trace"})
        for (const refusal_case& c : refusal_cases) rows.push_back({c, option});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliOptionRefusal, ::testing::ValuesIn(refusal_rows()),
                         [](const auto& row) {
                             return row.param.input.name + "_" + row.param.option.substr(2);
                         });

TEST(MstcliOptions, EdgesAndDotTogetherAreRefused) {
    tempdir dir;
    const std::string path = dir.write("g.txt", triangle);
    for (const auto& args : {std::vector<std::string>{prog, "--edges", "--dot", path},
                             std::vector<std::string>{prog, "--dot", "--edges", path}}) {
        launch l;
        l.argv = args;
        const result r = run(l);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "mstcli: --edges and --dot cannot be used together (try mstcli --help)\n");
        EXPECT_EQ(r.status, 1);
    }
}

TEST(MstcliOptions, OptionsAfterTheFileAreIgnored) {
    tempdir dir;
    const std::string path = dir.write("g.txt", triangle);
    launch l;
    l.argv = {prog, path, "--edges", "--dot"};
    const result r = run(l);
    EXPECT_EQ(r.out, mstcli_line("3"));
    EXPECT_EQ(r.err, late_option_note("mstcli", "--edges") + late_option_note("mstcli", "--dot"));
    EXPECT_EQ(r.status, 0);
}

TEST(MstcliOptions, EdgesOfStandardInput) {
    tempdir dir;
    launch l;
    l.argv = {prog, "--edges", "-"};
    l.in = stdin_kind::file;
    l.input = dir.write("g.txt", triangle);
    const result r = run(l);
    EXPECT_EQ(r.out, "1\t3\t1\n3\t2\t2\n" + mstcli_line("3"));
    EXPECT_EQ(r.status, 0);
}

} // namespace
