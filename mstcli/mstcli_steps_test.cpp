// SPDX-License-Identifier: MIT
// mstcli --dot=steps: the stream of pictures read back frame by frame
// (caption, the tree so far, the keys shown, the marked pairs) against a
// run of Prim's algorithm of the test's own; the refusals and the hints
// where --trace WORD or --dot steps was meant.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "ref_heap.h"
#include "row.h"
#include "run.h"

#ifndef MSTCLI
#error "MSTCLI must name the built program"
#endif

using namespace mst::test;

namespace {

constexpr std::int64_t unset = INT64_MAX;

// An edge as "A-B:W", its ends in increasing order, whichever way it is
// drawn.
std::string edge_name(int a, int b, std::int64_t w) {
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b)) + ":" +
           std::to_string(w);
}

// What a picture shows, read from its DOT text, or what the reference
// says it should.
struct frame {
    std::vector<std::string> caption;         // step, heap, total (padding dropped)
    std::map<std::string, std::string> label; // node: its label's second line
    std::set<std::string> filled;             // the nodes in the tree
    std::string taken;                        // the node with an outline added
    std::multiset<std::string> bold, red, dotted;
};

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The pictures of a --dot=steps stream, in order.
std::vector<frame> frames_of(const std::string& out) {
    std::vector<frame> all;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "digraph mstcli {") {
            all.emplace_back();
            continue;
        }
        if (all.empty() || line == "}") continue;
        frame& f = all.back();
        if (line.rfind("  graph [", 0) == 0) {
            const std::size_t from = line.find("label=\"") + 7;
            const std::string text = line.substr(from, line.rfind("\"]") - from);
            for (std::size_t at = 0; f.caption.size() < 3;) {
                const std::size_t end = text.find("\\l", at);
                f.caption.push_back(trimmed(text.substr(at, end - at)));
                at = end + 2;
            }
        } else if (line.find(" -> ") != std::string::npos) {
            std::istringstream e(line);
            std::string a, arrow, b;
            e >> a >> arrow >> b;
            const std::size_t w = line.find("label=\"") + 7;
            const std::string name =
                edge_name(std::stoi(a), std::stoi(b), std::stoll(line.substr(w)));
            if (line.find("bold") != std::string::npos) f.bold.insert(name);
            if (line.find("color=red") != std::string::npos) f.red.insert(name);
            if (line.find("dotted") != std::string::npos) f.dotted.insert(name);
        } else if (line.rfind("  node ", 0) != 0 && line.rfind("  edge ", 0) != 0) {
            std::istringstream n(line);
            std::string id;
            n >> id;
            const std::size_t at = line.find("\\n", line.find("label=\"")) + 2;
            f.label[id] = line.substr(at, line.rfind("\"]") - at);
            if (line.find("filled") != std::string::npos) f.filled.insert(id);
            if (line.find("peripheries") != std::string::npos) f.taken = id;
        }
    }
    return all;
}

// The pictures Prim's algorithm should give: grown from node 1, every
// node at the start key first (with forest, unset), a node's pairs tried
// from the last in its block to the first, a key lowered only by a
// strictly lighter pair to a node still waiting, equal keys leaving as
// ref_heap orders them.
std::vector<frame> reference(const graph_file& g, bool forest, std::int64_t start_key = 1000) {
    const std::size_t n = static_cast<std::size_t>(std::max(g.n, 0));
    std::vector<std::int64_t> key(n + 1, forest ? unset : start_key);
    std::vector<int> by(n + 1, 0), turn(n + 1, 0);
    ref_heap heap(key);
    for (int v = 1; v <= g.n; ++v) heap.push(v);
    if (n >= 1) heap.lower(1, 0);
    std::int64_t total = 0;
    std::vector<frame> all;
    auto shot = [&](std::string what, int taken) {
        frame f;
        std::string h = heap.line();
        h.pop_back();
        if (h.size() > 4) h[4] = ' ';
        f.caption = {std::move(what), h, "total " + std::to_string(total)};
        for (std::size_t v = 1; v <= n; ++v) {
            const std::string id = std::to_string(v);
            if (turn[v] > 0) {
                f.label[id] = "#" + std::to_string(turn[v]);
                f.filled.insert(id);
                if (by[v] != 0) f.bold.insert(edge_name(by[v], static_cast<int>(v), key[v]));
            } else if (by[v] != 0) {
                f.label[id] = heap_key(key[v]) + " from " + std::to_string(by[v]);
            } else {
                f.label[id] = heap_key(key[v]);
            }
        }
        if (taken != 0) f.taken = std::to_string(taken);
        all.push_back(f);
    };
    shot(n == 0   ? "step 0: start, no nodes"
         : forest ? "step 0: start, every key unset"
                  : "step 0: start, node 1 lowered to 0",
         0);
    for (int k = 1; !heap.empty(); ++k) {
        const int u = heap.pop();
        const std::size_t us = static_cast<std::size_t>(u);
        turn[us] = k;
        total += key[us] == unset ? 0 : key[us];
        const std::string what = "step " + std::to_string(k) + ": take " + std::to_string(u) +
                                 " (key " + heap_key(key[us]) + ", from " +
                                 (by[us] == 0 ? "-" : std::to_string(by[us])) + ")";
        std::multiset<std::string> red, dotted;
        const auto& l = g.lists[us];
        for (auto p = l.rbegin(); p != l.rend(); ++p) {
            const std::size_t v = static_cast<std::size_t>(p->first);
            if (turn[v] > 0 || p->second >= key[v]) {
                dotted.insert(edge_name(u, p->first, p->second));
                continue;
            }
            heap.lower(p->first, p->second);
            by[v] = u;
            red.insert(edge_name(u, p->first, p->second));
        }
        shot(what, u);
        all.back().red = red;
        all.back().dotted = dotted;
    }
    return all;
}

// The tree --edges lists, as edge names.
std::multiset<std::string> edges_tree(const std::string& out) {
    std::multiset<std::string> tree;
    std::istringstream in(out);
    std::string parent, node, w;
    while (in >> parent >> node >> w)
        if (parent != "-" && w.find_first_not_of("0123456789-") == std::string::npos)
            tree.insert(edge_name(std::stoi(parent), std::stoi(node), std::stoll(w)));
    return tree;
}

struct steps_case : row {
    std::string text; // a graph data file
};

class MstcliSteps : public testing::TestWithParam<steps_case> {
protected:
    tempdir dir;

    void compare(const std::vector<frame>& got, const std::vector<frame>& want) {
        ASSERT_EQ(got.size(), want.size()) << "a picture for the start and one per node";
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            EXPECT_EQ(got[k].caption, want[k].caption);
            EXPECT_EQ(got[k].label, want[k].label);
            EXPECT_EQ(got[k].filled, want[k].filled);
            EXPECT_EQ(got[k].taken, want[k].taken);
            EXPECT_EQ(got[k].bold, want[k].bold);
            EXPECT_EQ(got[k].red, want[k].red);
            // A pair back to a node in the tree is dotted, bold or not.
            EXPECT_EQ(got[k].dotted, want[k].dotted);
        }
    }
};

TEST_P(MstcliSteps, EachPictureShowsItsStep) {
    const std::string path = dir.write("g.txt", GetParam().text);
    const graph_file g = parse_graph(GetParam().text);
    for (const bool forest : {false, true}) {
        SCOPED_TRACE(forest ? "--forest" : "start key 1000");
        std::vector<std::string> args = {"--dot=steps", path};
        if (forest) args.insert(args.begin(), "--forest");
        const result r = mstcli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The notes of --dot, and its output's bytes on the other store.
        std::vector<std::string> dot = args;
        dot[dot.size() - 2] = "--dot";
        EXPECT_EQ(r.err, mstcli(dot).err);
        args.insert(args.begin(), "--unbounded");
        EXPECT_EQ(mstcli(args).out, r.out) << "--unbounded";

        const std::vector<frame> got = frames_of(r.out);
        compare(got, reference(g, forest));
        // The last picture's tree is the one --edges lists.
        args[args.size() - 2] = "--edges";
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().bold, edges_tree(mstcli(args).out));
    }
}

TEST_P(MstcliSteps, AnotherStartKeyIsShownAsGiven) {
    const std::string path = dir.write("g.txt", GetParam().text);
    const result r = mstcli({"--start-key", "40", "--dot=steps", path});
    ASSERT_EQ(r.status, 0) << r.err;
    compare(frames_of(r.out), reference(parse_graph(GetParam().text), false, 40));
}

// clang-format off
const steps_case steps_cases[] = {
    {{"triangle"}, triangle},
    {{"roads"}, "6\n2  2 42  3 35\n3  1 42  3 28  4 51\n4  1 35  2 28  4 60  5 47\n"
                "4  2 51  3 60  5 33  6 39\n3  3 47  4 33  6 44\n2  4 39  5 44\n"},
    // Ties at every key node 1 sets, a pair to its own node, one edge
    // listed twice under one end, pairs listed under one end only (5's pair
    // to 3 is of another weight than 3's to 5) and a node no pair reaches.
    {{"ties_and_one_way_pairs"},
     "6\n3 2 4 3 4 4 4\n3 1 4 2 7 4 1\n2 1 4 5 3\n3 1 4 2 1 2 1\n2 3 2 5 1\n0\n"},
    {{"in_parts"}, "4\n1 2 3\n1 1 3\n1 4 1\n1 3 1\n"},
    {{"one_node"}, "1\n0\n"},
    {{"no_nodes"}, "0\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Graphs, MstcliSteps, testing::ValuesIn(steps_cases), row_name());

// The ids of an edge list name the nodes of every picture.
TEST(MstcliStepsIds, EdgeListNamesNodesByTheirIds) {
    tempdir dir;
    const std::string path = dir.write("g.el", "7 9 3\n9 12 1\n7 12 5\n");
    const result r = mstcli({"--format=edges", "--dot=steps", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<frame> got = frames_of(r.out);
    ASSERT_EQ(got.size(), 4U);
    // An edge list is read as with --forest.
    EXPECT_EQ(got[0].caption[0], "step 0: start, every key unset");
    EXPECT_EQ(got[0].label.at("7"), "0");
    EXPECT_EQ(got[0].label.at("9"), "-");
    EXPECT_EQ(got[1].caption[1], "heap 9:3 12:5");
    EXPECT_EQ(got[1].label.at("12"), "5 from 7");
    EXPECT_EQ(got[2].caption[0], "step 2: take 9 (key 3, from 7)");
    EXPECT_EQ(got[3].bold, (std::multiset<std::string>{"7-9:3", "9-12:1"}));
}

// ---------------------------------------------------------------------------
// Refusals and usage errors, and the hint where an option's word was given
// after a blank.

struct line_case : row {
    std::vector<std::string> args; // run in a folder holding g.txt and `files`
    std::map<std::string, std::string> files;
    std::string err;
    int status;
};

class MstcliStepsLine : public testing::TestWithParam<line_case> {};

TEST_P(MstcliStepsLine, SaysOneLine) {
    const line_case& c = GetParam();
    tempdir dir;
    dir.write("g.txt", triangle);
    for (const auto& [name, text] : c.files) dir.write(name, text);
    const result r = mstcli(c.args, dir.path());
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    if (c.status != 0) {
        EXPECT_EQ(r.out, "");
    }
}

std::string nodes(int n) {
    return std::to_string(n) + "\n" + std::string(2 * static_cast<std::size_t>(n), ' ');
}

std::string chain(int n) {
    std::string s;
    for (int i = 0; i + 1 < n; ++i) s += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    return s;
}

std::string usage_line(const std::string& what) {
    return "mstcli: " + what + " (try mstcli --help)\n";
}

std::string zeros(int n) {
    std::string s = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) s += "0\n";
    return s;
}

const std::string no_file = ": No such file or directory";

// clang-format off
const line_case line_cases[] = {
    {{"trace_heap"}, {"--trace", "heap", "g.txt"}, {},
     "mstcli: heap" + no_file + " (did you mean --trace=heap?)\n", 2},
    {{"trace_pairs_heap"}, {"--trace", "pairs,heap", "g.txt"}, {},
     "mstcli: pairs,heap" + no_file + " (did you mean --trace=pairs,heap?)\n", 2},
    {{"dot_steps"}, {"--dot", "steps", "g.txt"}, {},
     "mstcli: steps" + no_file + " (did you mean --dot=steps?)\n", 2},
    {{"trace_heap_unbounded"}, {"--unbounded", "--trace", "heap"}, {},
     "mstcli: heap" + no_file + " (did you mean --trace=heap?)\n", 2},
    // A file of that name is read.
    {{"trace_heap_when_heap_exists"}, {"--trace", "heap"}, {{"heap", triangle}}, "", 0},
    {{"dot_steps_when_steps_exists"}, {"--dot", "steps"}, {{"steps", triangle}}, "", 0},
    // No hint for a word the option does not take, nor after another option.
    {{"trace_other_word"}, {"--trace", "head"}, {}, "mstcli: head" + no_file + "\n", 2},
    {{"dot_other_word"}, {"--dot", "heap"}, {}, "mstcli: heap" + no_file + "\n", 2},
    {{"edges_heap"}, {"--edges", "heap"}, {}, "mstcli: heap" + no_file + "\n", 2},
    {{"trace_then_other_option"}, {"--trace", "--plain", "heap"}, {},
     "mstcli: heap" + no_file + "\n", 2},
    // --dot=steps counts as --dot among the options that choose the output.
    {{"with_trace"}, {"--dot=steps", "--trace", "g.txt"}, {},
     usage_line("--dot=steps and --trace cannot be used together"), 1},
    {{"with_dot"}, {"--dot", "--dot=steps", "g.txt"}, {},
     usage_line("--dot and --dot=steps cannot be used together"), 1},
    {{"with_dot_after"}, {"--dot=steps", "--dot", "g.txt"}, {},
     usage_line("--dot and --dot=steps cannot be used together"), 1},
    {{"with_edges"}, {"--edges", "--dot=steps", "g.txt"}, {},
     usage_line("--edges and --dot=steps cannot be used together"), 1},
    {{"another_word"}, {"--dot=stops", "g.txt"}, {}, usage_line("unknown option '--dot=stops'"), 1},
    // More than 200 nodes: refused at the count where the file has one.
    {{"at_most_200"}, {"--dot=steps", "big.txt"}, {{"big.txt", zeros(200)}}, "", 0},
    {{"count_past_200"}, {"--dot=steps", "big.txt"}, {{"big.txt", nodes(201)}},
     "mstcli: big.txt:1:1: expected a node count of at most 200 for --dot=steps, found 201 (try --trace)\n", 2},
    {{"count_past_the_fixed_tables"}, {"--dot=steps", "big.txt"}, {{"big.txt", "\n  12000\n"}},
     "mstcli: big.txt:2:3: expected a node count of at most 200 for --dot=steps, found 12000 (try --trace)\n", 2},
    {{"count_past_200_unbounded"}, {"--unbounded", "--dot=steps", "big.txt"}, {{"big.txt", "9999\n"}},
     "mstcli: big.txt:1:1: expected a node count of at most 200 for --dot=steps, found 9999 (try --trace)\n", 2},
    {{"dimacs_past_200"}, {"--format=dimacs", "--dot=steps", "g.gr"}, {{"g.gr", "c x\np sp 201 0\n"}},
     "mstcli: g.gr:2:6: expected a node count of at most 200 for --dot=steps, found 201 (try --trace)\n", 2},
    {{"mtx_past_200"}, {"--format=mtx", "--dot=steps", "g.mtx"},
     {{"g.mtx", "%%MatrixMarket matrix coordinate pattern general\n201 201 0\n"}},
     "mstcli: g.mtx:2:1: expected a node count of at most 200 for --dot=steps, found 201 (try --trace)\n", 2},
    {{"edge_list_past_200"}, {"--format=edges", "--dot=steps", "g.el"}, {{"g.el", chain(201)}},
     "mstcli: g.el: --dot=steps draws graphs of up to 200 nodes; this one has 201 (try --trace)\n", 2},
    {{"edge_list_of_200"}, {"--format=edges", "--dot=steps", "g.el"}, {{"g.el", chain(200)}}, "", 0},
    // Without --dot=steps, the same counts run.
    {{"count_past_200_without"}, {"--forest", "--plain", "big.txt"}, {{"big.txt", zeros(201)}},
     "mstcli: note: the total is that of a minimum spanning forest of 201 trees\n", 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Options, MstcliStepsLine, testing::ValuesIn(line_cases), row_name());

} // namespace
