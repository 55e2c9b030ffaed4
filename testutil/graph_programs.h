// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kruskal.h"
#include "run.h"

// What the tests of the two graph programs, mstcli and mstlist, share: the
// words of their output, the graph most cases start from, each line of
// their notes, graph files read and written on their own, and the runs of
// the built programs.
namespace mst::test {

// The text before each program's total. Each holds one byte of ISO 8859-2
// (0xB1, 0xB3); the literals are split so that the hex escape cannot take
// the letters after it.
inline const std::string mstcli_caption = "wartosc minimalnego drzewa rozpinaj\xb1"
                                          "cego: ";
inline const std::string mstlist_caption = "Suma wag sciezek wchodzacych w sk\xb3"
                                           "ad drzewa wynosi: ";

// Three nodes, each edge under both ends; the tree weighs 3 (1-3, 3-2).
inline const std::string triangle = "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n";

// The first line of mstcli --trace without words.
inline const std::string trace_heading = "# lower NODE OLD NEW FROM | take NODE KEY FROM\n";

// A well-formed graph file as a test reads it on its own: lists[u] holds
// node u's pairs (target, weight) in the order of the file.
struct graph_file {
    int n = 0;
    std::vector<std::vector<std::pair<int, std::int32_t>>> lists; // 1..n
};

// Reads a well-formed graph file; a negative count reads no pairs.
inline graph_file parse_graph(const std::string& text) {
    std::istringstream in(text);
    graph_file g;
    in >> g.n;
    g.lists.resize(static_cast<std::size_t>(std::max(g.n, 0)) + 1);
    for (int u = 1; u <= g.n; ++u) {
        int k = 0;
        in >> k;
        for (int j = 0; j < k; ++j) {
            int t = 0;
            std::int32_t w = 0;
            in >> t >> w;
            g.lists[static_cast<std::size_t>(u)].emplace_back(t, w);
        }
    }
    return g;
}

// The parts of g with every pair taken as undirected, by the Kruskal
// reference: what the programs' note on a graph that is not connected
// counts.
inline int parts_of(const graph_file& g) {
    std::vector<weighted_edge> edges;
    for (int u = 1; u <= g.n; ++u)
        for (const auto& [v, w] : g.lists[static_cast<std::size_t>(u)]) edges.push_back({u, v, w});
    return spanning_forest(std::max(g.n, 0), std::move(edges)).parts;
}

// The file of g: N, then a line for each node, its count and its pairs.
inline std::string text_of(const graph_file& g) {
    std::string text = std::to_string(g.n) + "\n";
    for (int u = 1; u <= g.n; ++u) {
        const auto& l = g.lists[static_cast<std::size_t>(u)];
        text += std::to_string(l.size());
        for (const auto& [t, w] : l) text += " " + std::to_string(t) + " " + std::to_string(w);
        text += "\n";
    }
    return text;
}

// mstcli's whole standard output for this total.
inline std::string mstcli_line(const std::string& total) { return mstcli_caption + total + "\n"; }

// The line PROGRAM writes on standard error when its pairs, taken as
// undirected, split the graph into `parts` parts (2 or more), with its line
// feed; mstcli's points to --forest.
inline std::string parts_note(std::string_view program, std::int64_t parts) {
    return std::string(program) + ": note: the graph is not connected (" + std::to_string(parts) +
           " parts)" +
           (program == "mstcli" ? "; --forest gives the weight of its spanning forest" : "") + "\n";
}

// The lines PROGRAM writes on standard error when `kept` nodes kept start
// key k, with their line feeds: the start key's note, then parts_note()
// when the graph is in more than one part; "" when no node kept it (the
// parts are then not looked at). mstcli's note ends with a pointer to
// --forest when the graph is in one part and has no pair listed under one
// end only (one_way false).
inline std::string kept_note(std::string_view program, std::int64_t kept, std::int64_t k,
                             std::int64_t parts = 1, bool one_way = false) {
    if (kept == 0) return "";
    const std::string tail = parts > 1 ? parts_note(program, parts) : "";
    // mstcli's way to the tree's weight, where the graph is connected and
    // every pair has its match.
    const std::string end = program == "mstcli" && parts == 1 && !one_way
                                ? "; --forest gives the weight of the minimum spanning tree\n"
                                : "\n";
    const std::string key = std::to_string(k);
    const std::string head = std::string(program) + ": " + std::to_string(kept) +
                             (kept == 1 ? " node" : " nodes") + " kept the start key " + key +
                             ": no pair lighter than " + key;
    if (kept == 1) return head + " reached it; it added " + key + " to the total" + end + tail;
    return head + " reached them; each added " + key + " to the total" + end + tail;
}

// The notes on a file, each with its line feed. `where` is FILE:LINE:COL,
// the file named as the program names it (quoted where it needs quotes).

// Text after the last node's block, starting at `where`.
inline std::string after_blocks_note(std::string_view program, std::string_view where) {
    return std::string(program) + ": " + std::string(where) +
           ": note: text after the last node's block is ignored\n";
}

// mstcli's note on text after a node count of 0 or less, at `where`: the
// count as read, and a pointer to --format=edges.
inline std::string empty_count_note(std::string_view where, std::int64_t count) {
    return "mstcli: " + std::string(where) + ": note: the node count is " + std::to_string(count) +
           ", so the graph is empty and the rest is ignored (a list of edges? try "
           "--format=edges)\n";
}

// `count` pairs (1 or more) listed under one end only, the first at `where`.
inline std::string one_way_note(std::string_view program, std::string_view where,
                                std::int64_t count) {
    const std::string head = std::string(program) + ": " + std::string(where) + ": note: ";
    if (count == 1)
        return head + "1 pair is listed under one end only; it is followed only from the node "
                      "that lists it\n";
    return head + std::to_string(count) +
           " pairs are listed under one end only, the first here; each is followed only from the "
           "node that lists it\n";
}

// The same when the pairs could not be counted: no count, and no place in
// `file`.
inline std::string one_way_uncounted_note(std::string_view program, std::string_view file) {
    return std::string(program) + ": " + std::string(file) +
           ": note: some pairs are listed under one end only; each is followed only from the "
           "node that lists it\n";
}

// An argument given after the file name, in single quotes: one that holds
// no byte that quote_arg() would write otherwise.
inline std::string late_option_note(std::string_view program, std::string_view arg) {
    return std::string(program) + ": note: '" + std::string(arg) +
           "' after the file name is ignored; options go before it\n";
}

// The runs of the built programs, where the test's target names them
// (MSTCLI, MSTLIST).

#ifdef MSTCLI
// mstcli with these arguments, in the folder dir (empty: this one).
inline result mstcli(std::vector<std::string> args, const std::string& dir = "") {
    args.insert(args.begin(), MSTCLI);
    return run_args(std::move(args), dir);
}
#endif

#ifdef MSTLIST
// mstlist, which takes no arguments, in dir, which holds its DROZ1.DAT;
// launched as l says otherwise.
inline result run_mstlist(const tempdir& dir, launch l = {}) {
    l.argv = {MSTLIST};
    l.dir = dir.path();
    return run(l);
}
#endif

} // namespace mst::test
