// SPDX-License-Identifier: MIT
// mstcli: the weight of a minimum spanning tree of the graph in the file
// named on the command line, grown from node 1 by Prim's algorithm.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli.h"
#include "graf.h"
#include "message.h"
#include "prim.h"
#include "tree_out.h"

namespace {

constexpr const char* program = "mstcli";
// Every node starts here, so a node that no lighter edge reaches joins the
// tree at this weight.
constexpr std::int32_t start_key = 1000;
constexpr std::int32_t table_size = 10000;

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

// What the command line asks for. An option is one field here and one row
// in `known` below.
struct options {
    const char* file = nullptr;
    bool edges = false; // the tree's edges before the total
    bool dot = false;   // the graph in DOT instead of the total
};

// An option: its name, and the field it sets. A flag sets a bool; an option
// with a value (--name VALUE or --name=VALUE) keeps the value's text, which
// main() converts. Of the options marked `output`, which choose what is
// printed, at most one may be given.
struct option {
    std::string_view name;
    bool options::*flag = nullptr;
    const char* options::*value = nullptr;
    bool output = false;
};

const option known[] = {
    {"--edges", &options::edges, nullptr, true},
    {"--dot", &options::dot, nullptr, true},
};

bool given(const options& o, const option& k) { return k.flag ? o.*k.flag : o.*k.value != nullptr; }

// Reads the command line into o: options first, then the file; arguments
// after the file are ignored. Returns -1 when the program is to run, else
// its exit status: 0 after --help or --version (2 when that could not be
// written), 1 after the usage message or a usage error, which it writes to
// standard error.
int parse(int argc, char** argv, options& o) {
    auto fail = [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    };
    for (int i = 1; i < argc && o.file == nullptr; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            if (i + 1 < argc) o.file = argv[i + 1];
            break;
        }
        if (a == "--help") return cli::help(program, help);
        if (a == "--version") return cli::version(program);
        if (a.size() < 2 || a[0] != '-') {
            o.file = argv[i];
            continue;
        }
        const option* k = nullptr;
        const char* value = nullptr;
        for (const option& row : known) {
            if (a == row.name) {
                k = &row;
            } else if (row.value && a.size() > row.name.size() + 1 && a.starts_with(row.name) &&
                       a[row.name.size()] == '=') {
                k = &row;
                value = argv[i] + row.name.size() + 1;
            }
            if (k) break;
        }
        if (k == nullptr) return fail(unknown_option(program, a));
        if (k->flag) {
            o.*k->flag = true;
            continue;
        }
        if (value == nullptr) {
            if (i + 1 == argc) return fail(missing_value(program, k->name));
            value = argv[++i];
        }
        o.*k->value = value;
    }
    const option* chosen = nullptr;
    for (const option& k : known) {
        if (!k.output || !given(o, k)) continue;
        if (chosen) return fail(exclusive(program, chosen->name, k.name));
        chosen = &k;
    }
    if (o.file == nullptr) return fail(usage(argc > 0 && argv[0] ? argv[0] : program));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    static_assert(graf::max_nodes < table_size, "the heap leaves slot 0 unused");
    options o;
    if (const int status = parse(argc, argv, o); status >= 0) return status;

    // Static: the store is a little over 400 KB, more than some stack limits
    // leave to main's frame.
    static graf g(o.file);
    const std::int32_t read = g.wczytaj_z_pliku();
    if (g.error()) return cli::refused(program, o.file, g.error());
    // A negative count reads as the empty graph; from here on nothing is
    // computed from the count as read, so that even the least 32-bit one
    // forms no sum or difference that could overflow.
    const std::int32_t n = std::max(read, 0);

    if (o.edges || o.dot)
        prim::grow<true>(g, start_key, {TEMP, VAR, PS, MOD, PARENT});
    else
        prim::grow<false>(g, start_key, {TEMP, VAR, PS, MOD, nullptr});
    const cli::tally t = cli::add_up(VAR + 1, n, start_key);

    if (o.dot) {
        tree_out::dot(stdout, g, VAR, PARENT, t.total, start_key);
        return cli::flushed(program) ? 0 : 2;
    }
    if (o.edges) tree_out::edges(stdout, n, TEMP, VAR, PARENT);
    // The 0xB1 is the one letter of ISO 8859-2 in the caption; the literal
    // is split so that the hex escape cannot swallow the "ce" after it.
    // Written with C's stdio, not the C++ streams, which this program would
    // otherwise have to set up at start for this one line (see README).
    std::printf("wartosc minimalnego drzewa rozpinaj\xb1"
                "cego: %lld\n",
                static_cast<long long>(t.total));
    cli::note_kept(program, t, start_key);
    return cli::flushed(program) ? 0 : 2;
}
