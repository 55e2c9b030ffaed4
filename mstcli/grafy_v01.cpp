// SPDX-License-Identifier: MIT
// mstcli: the weight of a minimum spanning tree of the graph in the file
// named on the command line, grown from node 1 by Prim's algorithm.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli.h"
#include "graf.h"
#include "message.h"
#include "prim.h"
#include "tree.h"

namespace {

constexpr const char* program = "mstcli";
// Every node starts here, so a node that no lighter edge reaches joins the
// tree at this weight.
constexpr std::int32_t start_key = 1000;
constexpr std::int32_t table_size = 10000;

} // namespace

// Indexed by heap slot (TEMP) or node number (the others); entry 0 is unused.
// The store refuses more than graf::max_nodes nodes and targets outside 1..n,
// so no index reaches past them.
std::int32_t TEMP[table_size]; // heap items
std::int32_t VAR[table_size];  // keys; after the run, join weights
std::int32_t PS[100000];       // heap positions
std::int32_t MOD[100000];      // 1 once the node is in the tree
// Only with --edges or --dot: the node whose pair last lowered each key, 0
// for none.
std::int32_t PARENT[table_size];

namespace {

constexpr const char* help = "\
Usage: mstcli [OPTION]... FILE\n\
Print the total weight of a minimum spanning tree of the graph in FILE,\n\
grown from node 1 by Prim's algorithm. With FILE -, read standard input.\n\
\n\
      --edges    before the total, print the tree's edges: for every node but\n\
                 node 1, in the order the nodes joined the tree, a line\n\
                 PARENT<TAB>NODE<TAB>WEIGHT; PARENT is - for a node that no\n\
                 pair lowered, which joins at the start key 1000\n\
      --dot      instead of the total, print the graph in Graphviz's DOT\n\
                 language, the tree's edges in bold; to draw it:\n\
                 mstcli --dot FILE | dot -Tsvg > tree.svg\n\
      --help     display this help and exit\n\
      --version  output version information and exit\n\
      --         end the options: a FILE after it may begin with '-'\n\
\n\
Arguments after FILE are ignored.\n\
Exit status: 0 on success; 1 without FILE (the usage message on standard\n\
error), with an unknown option, or with both --edges and --dot; 2 when FILE\n\
is refused (one line on standard error) or the output could not be written.\n";

} // namespace

int main(int argc, char** argv) {
    static_assert(graf::max_nodes < table_size, "the heap leaves slot 0 unused");

    // Options come before the file name; the first other argument is the
    // file, and the ones after it are ignored. An option is added here.
    const char* file = nullptr;
    bool edges = false; // the tree's edges before the total
    bool dot = false;   // the graph in DOT instead of the total
    for (int i = 1; i < argc && file == nullptr; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            if (i + 1 < argc) file = argv[i + 1];
            break;
        } else if (a == "--help") {
            return cli::help(program, help);
        } else if (a == "--version") {
            return cli::version(program);
        } else if (a == "--edges") {
            edges = true;
        } else if (a == "--dot") {
            dot = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "%s\n", unknown_option(program, a).c_str());
            return 1;
        } else {
            file = argv[i];
        }
    }
    if (edges && dot) {
        std::fprintf(stderr, "%s\n", exclusive(program, "--edges", "--dot").c_str());
        return 1;
    }
    if (file == nullptr) {
        std::fprintf(stderr, "%s\n", usage(argc > 0 && argv[0] ? argv[0] : program).c_str());
        return 1;
    }

    // Static: the store is a little over 400 KB, more than some stack limits
    // leave to main's frame.
    static graf g(file);
    const std::int32_t read = g.wczytaj_z_pliku();
    if (g.error()) {
        std::fprintf(stderr, "%s\n", message(program, file, g.error()).c_str());
        return 2;
    }
    // A negative count reads as the empty graph; from here on nothing is
    // computed from the count as read, so that even the least 32-bit one
    // forms no sum or difference that could overflow.
    const std::int32_t n = std::max(read, 0);

    if (edges || dot)
        prim::grow<true>(g, start_key, {TEMP, VAR, PS, MOD, PARENT});
    else
        prim::grow<false>(g, start_key, {TEMP, VAR, PS, MOD, nullptr});

    // 64 bits: N - 1 weights near the 32-bit minimum overflow 32 bits. A node
    // that no lighter edge reached keeps the start key and adds it.
    std::int64_t total = 0;
    std::int32_t kept = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        total += VAR[i];
        if (VAR[i] == start_key) ++kept;
    }

    if (dot) {
        tree::dot(stdout, g, VAR, PARENT, total, start_key);
        return cli::flushed(program) ? 0 : 2;
    }
    if (edges) tree::edges(stdout, n, TEMP, VAR, PARENT);

    // The 0xB1 is the one letter of ISO 8859-2 in the caption; the literal
    // is split so that the hex escape cannot swallow the "ce" after it.
    // Written with C's stdio, not the C++ streams, which this program would
    // otherwise have to set up at start for this one line (see README).
    std::printf("wartosc minimalnego drzewa rozpinaj\xb1"
                "cego: %lld\n",
                static_cast<long long>(total));
    if (kept > 0) std::fprintf(stderr, "%s\n", start_key_note(program, kept, start_key).c_str());
    return cli::flushed(program) ? 0 : 2;
}
