// SPDX-License-Identifier: MIT
// mstcli: the weight of a minimum spanning tree of the graph in the file
// named on the command line, grown from node 1 by Prim's algorithm.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "cli.h"
#include "edge_read.h"
#include "graf.h"
#include "memory.h"
#include "message.h"
#include "node_table.h"
#include "pair_table.h"
#include "parts.h"
#include "prim.h"
#include "steps.h"
#include "tree_out.h"

namespace {

constexpr const char* program = "mstcli";
// Every node starts here, so a node that no lighter edge reaches joins the
// tree at this weight; --start-key sets another.
constexpr std::int32_t default_start_key = 1000;
constexpr std::int32_t table_size = 10000;

// Indexed by heap slot (TEMP) or node number (the others); entry 0 is unused.
// The store refuses more than graf::max_nodes nodes and targets outside 1..n,
// so no index reaches past them.
std::int32_t TEMP[table_size]; // heap items
std::int32_t VAR[table_size];  // keys; after the run, join weights
std::int32_t PS[100000];       // heap positions
std::int32_t MOD[100000];      // 1 once the node is in the tree
// Only with --edges, --dot or --trace: the node whose pair last lowered each
// key, 0 for none.
std::int32_t PARENT[table_size];
// Only with --forest: the keys, in 64 bits so that a key not yet set comes
// after every weight; VAR gets the join weights after the run.
std::int64_t forest_keys[table_size];

// --help: help_head, the paragraph of --format (help_formats()), help_rest.
constexpr const char* help_head = "\
Usage: mstcli [OPTION]... FILE\n\
Print the total weight of a minimum spanning tree of the graph in FILE,\n\
grown from node 1 by Prim's algorithm. With FILE -, read standard input.\n\
\n";

constexpr const char* help_rest = "\
      --forest   no start key: the total is the weight of a minimum spanning\n\
                 forest, every pair counts, and a node that no pair reaches\n\
                 begins another tree\n\
      --plain    print the total alone, without the caption (--dot as it is)\n\
      --edges    before the total, print the tree's edges: for every node but\n\
                 node 1, in the order the nodes joined the tree, a line\n\
                 PARENT<TAB>NODE<TAB>WEIGHT; PARENT is - for a node that no\n\
                 pair lowered, which joins at the start key 1000 (with\n\
                 --forest such a node begins a tree and has no line)\n\
      --dot      instead of the total, print the graph in Graphviz's DOT\n\
                 language, the tree's edges in bold; to draw it:\n\
                 mstcli --dot FILE | dot -Tsvg > tree.svg\n\
      --dot=steps  the same picture for each step of Prim's algorithm, one\n\
                 graph after another, from the start to the finished tree:\n\
                 each waiting node's key, the tree so far, the node just\n\
                 taken and its pairs marked, the heap and the total so far\n\
                 in the caption; graphs of up to 200 nodes; to draw them:\n\
                 mstcli --dot=steps FILE > steps.dot; dot -Tpng -O steps.dot\n\
      --trace    before the total, print each step of Prim's algorithm as it\n\
                 happens, one line each after a heading line (# ...),\n\
                 fields separated by tabs:\n\
                 lower NODE OLD NEW FROM  (a key lowered by FROM's pair)\n\
                 take NODE KEY FROM  (a node leaves the heap and joins)\n\
                 FROM is - where no pair set the key, and so is a key\n\
                 not yet set (with --forest)\n\
      --trace=WHAT  the same, and what WHAT asks for, a comma-separated list\n\
                 of: heap (after each lower and take line, the heap's\n\
                 slots from slot 1: heap NODE:KEY ...) and pairs (a line\n\
                 keep NODE KEY WEIGHT FROM for each pair that lowers\n\
                 nothing, KEY tree once NODE has joined); for small graphs\n\
      --start-key K  start every node's key at K (any 32-bit integer)\n\
                 instead of 1000; 2147483647 lets every weight count; not\n\
                 with --forest, nor with a --format but adjacency\n\
      --unbounded  size the tables from FILE, for graphs past the fixed\n\
                 tables' 9999 nodes and 100000 slots\n\
      --help     display this help and exit\n\
      --version  output version information and exit\n\
      --         end the options: a FILE after it may begin with '-'\n\
\n\
Options go before FILE: arguments after it are ignored, with a note for each\n\
option among them. Notes on likely mistakes in FILE (text after the last\n\
node's block, pairs listed under one end only, nodes that kept the start\n\
key and a graph that is not connected, a DIMACS arc count that is not the\n\
file's) and on a forest of more than one tree go to standard error after the output and change nothing else.\n\
Exit status: 0 on success; 1 without FILE (the usage message on standard\n\
error), with an unknown option, a bad start key, format or trace word, more than one of\n\
--edges, --dot, --dot=steps and --trace, or --start-key with --forest or another format;\n\
2 when FILE is refused or its tables cannot be had (one line on standard\n\
error) or the output could not be written.\n";

// The paragraph of --format in --help, from the table of formats: each
// format's name with its help in parentheses, then which of them read as a
// forest, wrapped to 76 columns under the options' text.
std::string help_formats() {
    std::string text = "how FILE is written:", plain;
    const std::span<const input_format> all = input_formats();
    for (std::size_t i = 0; i < all.size(); ++i) {
        text += i == 0 ? " " : i + 1 == all.size() ? " or " : ", ";
        text.append(all[i].name).append(" (").append(all[i].help).append(")");
        if (!all[i].forest) plain.append(plain.empty() ? "" : " and ").append(all[i].name);
    }
    text += "; each but " + plain + " reads as with --forest, and nodes are named by their ids";

    constexpr std::size_t width = 76, indent = 17;
    std::string out, line = "      --format=FMT ";
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        if (line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.assign(indent, ' ');
        } else {
            line += ' ';
        }
        line += word;
        rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    }
    return out + line + '\n';
}

std::string help_text() { return help_head + help_formats() + help_rest; }

// What the command line asks for. An option is one field here and one row
// in `known` below.
struct options {
    const char* file = nullptr;
    bool edges = false;               // the tree's edges before the total
    bool dot = false;                 // the graph in DOT instead of the total
    bool steps = false;               // --dot=steps: a picture of each step
    bool trace = false;               // Prim's steps before the total
    bool unbounded = false;           // tables sized from the file
    bool forest = false;              // no start key: a spanning forest
    bool plain = false;               // the total without the caption
    const char* start_key = nullptr;  // its text; none: 1000
    const char* format = nullptr;     // its text; none: adjacency
    const char* trace_what = nullptr; // the WHAT of the last --trace=WHAT
    prim::trace_words words;          // trace_what's words, once checked
    // The arguments after the file, which are ignored but for a note on
    // each option among them.
    char** rest = nullptr;
    int rest_count = 0;
    // The option given alone just before the file, when it is --trace or
    // --dot: the file's name may have been meant as its word after '='.
    std::string_view before_file;

    // The tree's parents are kept for what prints them.
    bool parents() const { return edges || dot || steps || trace; }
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
    {"--dot=steps", &options::steps, nullptr, true},
    {"--trace", &options::trace, nullptr, true},
    {"--unbounded", &options::unbounded, nullptr, false},
    {"--start-key", nullptr, &options::start_key, false},
    {"--format", nullptr, &options::format, false},
    {"--forest", &options::forest, nullptr, false},
    {"--plain", &options::plain, nullptr, false},
};

bool given(const options& o, const option& k) { return k.flag ? o.*k.flag : o.*k.value != nullptr; }

// The row of the option that a names, alone or as --name=VALUE, else null;
// a row whose name holds its value (--dot=steps) before one it extends.
const option* row_of(std::string_view a) {
    for (const option& row : known)
        if (a == row.name) return &row;
    for (const option& row : known)
        if (a.starts_with(row.name) && (a.size() == row.name.size() || a[row.name.size()] == '='))
            return &row;
    return nullptr;
}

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
    int i = 1;
    int bare = 0; // where --trace or --dot stood alone
    for (; i < argc && o.file == nullptr; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            if (i + 1 < argc) o.file = argv[++i];
            continue;
        }
        if (a == "--help") return cli::help(program, help_text().c_str());
        if (a == "--version") return cli::version(program);
        if (a.size() < 2 || a[0] != '-') {
            o.file = argv[i];
            if (i > 1 && bare == i - 1) o.before_file = argv[i - 1];
            continue;
        }
        const option* k = row_of(a);
        // --trace=WHAT: the trace with what WHAT adds (only in this form, so
        // that "--trace heap" still reads a file named heap).
        if (k && k->flag == &options::trace && a.size() > k->name.size()) {
            o.trace = true;
            o.trace_what = argv[i] + k->name.size() + 1;
            continue;
        }
        // --name=VALUE: only an option that takes a value.
        if (k && a.size() > k->name.size() && !k->value) k = nullptr;
        if (k == nullptr) return fail(unknown_option(program, a));
        const char* value = a.size() > k->name.size() ? argv[i] + k->name.size() + 1 : nullptr;
        if (k->flag) {
            o.*k->flag = true;
            if (k->flag == &options::trace || k->flag == &options::dot) bare = i;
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
    o.rest = argv + i;
    o.rest_count = argc - i;
    return -1;
}

// A note for each argument after the file that is an option of the program,
// in any of its forms; the word after a --start-key there is its value and
// is not looked at.
void note_late_options(const options& o) {
    for (int i = 0; i < o.rest_count; ++i) {
        const std::string_view a = o.rest[i];
        const option* k = row_of(a);
        if (k == nullptr && a != "--help" && a != "--version") continue;
        std::fprintf(stderr, "%s\n", after_file_note(program, a).c_str());
        if (k && k->value && a.size() == k->name.size()) ++i;
    }
}

// The end of every run that printed: standard output flushed (a write error
// said first), then the notes in their one order: the file's, the start
// key's or the forest's (none after --dot, which prints no total), the
// graph's parts when it is not connected, the options after the file.
// Returns the exit status.
int finish(const options& o, const remarks& seen, const cli::tally* t, std::int32_t start_key,
           std::int32_t trees, std::int32_t parts = 0) {
    const bool written = cli::flushed(program);
    cli::note_file(program, o.file, seen);
    // On a connected graph whose pairs all have their match, --forest gives
    // the tree's weight that the kept start key hides.
    if (t) cli::note_kept(program, *t, start_key, parts == 1 && seen.one_way == 0);
    cli::note_forest(program, trees);
    cli::note_parts(program, parts, true);
    note_late_options(o);
    return written ? 0 : 2;
}

// The words of --trace=WHAT, a comma-separated list of heap and pairs, in
// any order, repeats allowed, into w. False when one is neither; bad is then
// that word (empty for an empty one).
bool trace_named(std::string_view what, prim::trace_words& w, std::string_view& bad) {
    for (;;) {
        const std::size_t comma = what.find(',');
        const std::string_view word = what.substr(0, comma);
        if (word == "heap")
            w.heap = true;
        else if (word == "pairs")
            w.pairs = true;
        else {
            bad = word;
            return false;
        }
        if (comma == std::string_view::npos) return true;
        what.remove_prefix(comma + 1);
    }
}

// What a refusal of o.file adds after its line: the way on from a graph too
// large for --dot=steps, and, when the file could not be opened and its
// name followed --trace or --dot alone as the word that option takes after
// '=', that form.
std::string hint(const options& o, const refusal& r) {
    std::string h = drawn_hint(r);
    if (r.kind != refusal::found::no_open) return h;
    prim::trace_words w;
    std::string_view bad;
    if ((o.before_file == "--trace" && trace_named(o.file, w, bad)) ||
        (o.before_file == "--dot" && std::string_view(o.file) == "steps"))
        h += meant_hint(o.before_file, o.file);
    return h;
}

// A 32-bit integer, the whole of s: an optional sign and decimal digits.
bool key_value(std::string_view s, std::int32_t& k) {
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-') return false;
    }
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
    return ec == std::errc() && end == s.data() + s.size();
}

// What a run of either store hands to the output: its nodes' tables after
// the tree loop (tree_out.h).
struct grown_tree {
    std::int32_t n;              // the nodes; 0 for a negative count
    const std::int32_t* left;    // the nodes in the reverse of their leaving
    const std::int32_t* keys;    // the key with which each node joined
    const std::int32_t* parents; // with o.parents() only
    bool forest = false;         // grown without a start key: keys of 0 for
                                 // the first node of each tree
    std::int32_t trees = 0;      // with forest, the trees grown
};

// The parts of g's nodes 1..n with its pairs taken as undirected; 0 when
// the table for them could not be had, which leaves the start key's note
// to stand alone. Only called when some node kept the start key, which a
// connected graph can also give, so a run that keeps none pays nothing.
template <class G>
std::int32_t parts_of(const G& g, std::int32_t n) {
    const std::unique_ptr<std::int32_t[]> up(new (std::nothrow) std::int32_t[std::size_t(n)]);
    if (!up) return 0;
    return cli::parts(up.get(), n, [&](auto join) {
        for (std::int32_t u = 1; u <= n; ++u)
            g.each_pair(
                u, [&](std::int32_t v, std::int32_t) { join(u - 1, v - 1); }, [](std::int32_t) {});
    });
}

// Everything a run prints, for either store: the picture (--dot), or the
// edges (--edges) and the line with the total, then the notes.
template <class G>
int print(const options& o, const G& g, const grown_tree& t, std::int32_t start_key,
          const steps::record* frames = nullptr) {
    cli::tally sum = cli::add_up(t.keys + 1, t.n, start_key);
    // Node 1 kept nothing, though its key of 0 may equal the start key.
    if (t.n >= 1 && t.keys[1] == start_key) --sum.kept;
    if (frames) {
        if (!tree_out::steps(stdout, g, *frames, t.keys, t.parents, start_key, t.forest))
            return cli::refused(program, o.file, no_memory_for(wanted::item::edge_count, g.pairs()),
                                "");
        return finish(o, g.noticed(), nullptr, start_key, 0);
    }
    if (o.dot) {
        if (!tree_out::dot(stdout, g, t.left, t.keys, t.parents, sum.total, start_key, t.forest))
            return cli::refused(program, o.file, no_memory_for(wanted::item::edge_count, g.pairs()),
                                "");
        return finish(o, g.noticed(), nullptr, start_key, 0);
    }
    if (o.edges) tree_out::edges(stdout, t.n, t.left, t.keys, t.parents, g.ids(), t.forest);
    // The 0xB1 is the one letter of ISO 8859-2 in the caption; the literal
    // is split so that the hex escape cannot swallow the "ce" after it.
    // Written with C's stdio, not the C++ streams, which this program would
    // otherwise have to set up at start for this one line (see README).
    if (o.plain)
        std::printf("%lld\n", static_cast<long long>(sum.total));
    else
        std::printf("wartosc minimalnego drzewa rozpinaj\xb1"
                    "cego: %lld\n",
                    static_cast<long long>(sum.total));
    if (t.forest) return finish(o, g.noticed(), nullptr, start_key, t.trees);
    return finish(o, g.noticed(), &sum, start_key, 0, sum.kept > 0 ? parts_of(g, t.n) : 0);
}

// Runs grow(vis) with the one visitor of Prim's loop that the options ask
// for: the trace's, the parents' (for what prints the tree) or none. parent
// holds g.n + 1 entries when o.parents().
template <class G, class F>
void visit(const options& o, std::int32_t* parent, const G& g, F grow) {
    if (o.trace) {
        prim::trace vis(parent, g.n, stdout, g.ids(), o.words);
        grow(vis);
    } else if (o.parents()) {
        prim::parents vis(parent, g.n);
        grow(vis);
    } else {
        prim::plain vis;
        grow(vis);
    }
}

// --unbounded, and every format read as a forest: the store and the tables
// sized from the file.
int run_unbounded(const options& o, std::int32_t start_key, const input_format& f) {
    pair_table g(o.file);
    if (o.steps) g.most = steps::most_nodes;
    if (f.read == nullptr)
        g.wczytaj_z_pliku();
    else // only output that names nodes needs those that no edge names
        g.read_edges(f.read, {o.parents(), pair_table::node_bytes +
                                               node_table::node_bytes(o.parents(), o.forest)});
    if (g.error()) return cli::refused(program, o.file, g.error(), hint(o, g.error()));
    // A list of edges states no node count to refuse where it stands.
    if (g.n > g.most) {
        std::fprintf(stderr, "%s (try --trace)\n",
                     too_many_to_draw(program, o.file, g.most, g.n).c_str());
        return 2;
    }
    node_table w;
    if (!w.init(g, o.parents(), o.forest)) return cli::refused(program, o.file, w.why(), "");
    if (o.trace) prim::trace_heading(stdout, o.words);
    std::int32_t trees = 0;
    auto grow = [&](auto& vis) {
        if (o.forest)
            trees = w.run_forest(vis) + g.unlisted();
        else
            w.run(start_key, vis);
    };
    auto grown = [&] {
        return grown_tree{std::max(g.n, 0), w.left(), w.keys(), w.parents(), o.forest, trees};
    };
    if (o.steps) {
        steps::record frames(w.parents_table(), g.n, g.ids());
        grow(frames);
        return print(o, g, grown(), start_key, &frames);
    }
    visit(o, w.parents_table(), g, grow);
    return print(o, g, grown(), start_key);
}

// --forest on the fixed tables: the heap over 64-bit keys.
[[gnu::noinline]] int grow_forest(const options& o, const graf& g) {
    visit(o, PARENT, g, [&g](auto& vis) {
        prim::fixed_forest_heap<TEMP, forest_keys, PS, MOD> h;
        prim::grow(g, h, prim::unset, vis);
    });
    const std::int32_t n = std::max(g.n, 0);
    const std::int32_t trees = prim::settle([](std::int32_t i) { return forest_keys[i]; }, VAR, n);
    return print(o, g, {n, TEMP, VAR, PARENT, true, trees}, default_start_key);
}

// --dot=steps on the fixed tables, with or without --forest: a run of its
// own, out of the plain run's way.
[[gnu::noinline]] int draw_steps(const options& o, const graf& g, std::int32_t start_key) {
    steps::record frames(PARENT, g.n, nullptr);
    const std::int32_t n = std::max(g.n, 0);
    if (o.forest) {
        prim::fixed_forest_heap<TEMP, forest_keys, PS, MOD> h;
        prim::grow(g, h, prim::unset, frames);
        const std::int32_t trees =
            prim::settle([](std::int32_t i) { return forest_keys[i]; }, VAR, n);
        return print(o, g, {n, TEMP, VAR, PARENT, true, trees}, default_start_key, &frames);
    }
    prim::fixed_heap<TEMP, VAR, PS, MOD> h;
    prim::grow(g, h, start_key, frames);
    return print(o, g, {n, TEMP, VAR, PARENT}, start_key, &frames);
}

// The pages of the node tables that the run of n nodes writes, had from
// the system in one step each (memory::populate) rather than one fault at a
// time.
void have_node_tables(std::int32_t n, const options& o) {
    if (n < 1) return;
    const auto entries = static_cast<std::size_t>(n) + 1;
    for (std::int32_t* t : {TEMP, VAR, PS, MOD}) memory::populate(t, entries * sizeof *t);
    if (o.parents()) memory::populate(PARENT, entries * sizeof *PARENT);
    if (o.forest) memory::populate(forest_keys, entries * sizeof *forest_keys);
}

// The fixed tables. Out of line: the tree loop inlined into it compiles to
// fewer instructions in a function of its own than inside the option
// handling.
[[gnu::noinline]] int run_fixed(const options& o, std::int32_t start_key) {
    // Static: the store is a little over 400 KB, more than some stack limits
    // leave to main's frame; and zero, as static storage starts.
    static graf g(o.file, graf::zero{});
    if (o.steps) g.most = steps::most_nodes;
    g.wczytaj_z_pliku();
    // The two limits of the fixed tables end with a way on.
    if (g.error())
        return cli::refused(program, o.file, g.error(), limit_hint(g.error()) + hint(o, g.error()));
    have_node_tables(g.n, o);
    if (o.trace) prim::trace_heading(stdout, o.words);
    if (o.steps) return draw_steps(o, g, start_key);
    if (o.forest) return grow_forest(o, g);
    // The heap is made inside, so that nothing outside the loop holds its
    // address and its count can stay in a register.
    visit(o, PARENT, g, [start_key](auto& vis) {
        prim::fixed_heap<TEMP, VAR, PS, MOD> h;
        prim::grow(g, h, start_key, vis);
    });
    // A negative count reads as the empty graph; from here on nothing is
    // computed from the count as read, so that even the least 32-bit one
    // forms no sum or difference that could overflow.
    return print(o, g, {std::max(g.n, 0), TEMP, VAR, PARENT}, start_key);
}

int run(int argc, char** argv) {
    static_assert(graf::max_nodes < table_size, "the heap leaves slot 0 unused");
    options o;
    if (const int status = parse(argc, argv, o); status >= 0) return status;
    auto fail = [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    };
    std::int32_t start_key = default_start_key;
    if (o.start_key != nullptr && !key_value(o.start_key, start_key))
        return fail(bad_start_key(program, o.start_key));
    if (std::string_view bad; o.trace_what && !trace_named(o.trace_what, o.words, bad))
        return fail(bad_trace(program, bad));
    const input_format* f = &input_formats().front();
    if (o.format != nullptr && (f = format_named(o.format)) == nullptr)
        return fail(bad_format(program, o.format));
    if (o.forest && o.start_key != nullptr)
        return fail(exclusive(program, "--forest", "--start-key"));
    // A format read as a forest is a run with --unbounded and --forest.
    if (f->forest) {
        if (o.start_key != nullptr) return fail(start_key_format(program));
        o.unbounded = o.forest = true;
    }
    if (o.unbounded) return run_unbounded(o, start_key, *f);
    return run_fixed(o, start_key);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The tables' own requests are refused with what they wanted; this
        // is any other, written without asking for more.
        std::fprintf(stderr, "%s: %s\n", program, no_memory);
        return 2;
    }
}
