// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to mstcli's store as a file and, for every graph it
// accepts, grows the tree as mstcli does, then writes what --edges and --dot
// print into memory and checks both against the tree that was grown:
//   - --edges: one line per node but node 1, each node once; every parent is
//     node 1 or a node listed above it, and lists the pair whose weight the
//     line gives; a line without a parent carries the start key; the weights
//     add up to the total;
//   - --dot: every node once, node 1 and the start-key nodes marked as such,
//     exactly the tree's edges bold, every other edge a pair of the file, the
//     total and the legend as the label, and as many arrows as the store
//     counted pairs listed under one end only.
// The writers get the node count as the store read it, negative ones too.

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "graf.h"
#include "prim.h"
#include "tree_out.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "tree_fuzz: %s\n", what);
        std::abort();
    }
}

constexpr std::int32_t start_key = 1000;
constexpr std::int32_t table_size = graf::max_nodes + 1;

// The driver's tables, as large as the store allows nodes.
std::int32_t items[table_size];
std::int32_t keys[table_size];
std::int32_t pos[table_size];
std::int32_t in_tree[table_size];
std::int32_t parent[table_size];

// What a writer printed into memory.
std::string capture(void (*write)(std::FILE*, const graf&, std::int64_t), const graf& g,
                    std::int64_t total) {
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = ::open_memstream(&buf, &len);
    check(out != nullptr, "open_memstream failed");
    write(out, g, total);
    check(std::ferror(out) == 0, "the writer left an error on its stream");
    std::fclose(out);
    std::string s(buf, len);
    std::free(buf);
    return s;
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t end = s.find('\n', at);
        check(end != std::string::npos, "output does not end with a line feed");
        out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// A whole decimal number, sign allowed, in 32 bits.
bool number(const std::string& s, std::int32_t& v) {
    if (s.empty() || s.size() > 11) return false;
    char* end = nullptr;
    const long long x = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<std::int32_t>(x);
    return true;
}

// "  A -> B [label="W"..." as numbers.
bool edge_line(const std::string& l, std::int32_t& a, std::int32_t& b, std::int32_t& w) {
    const std::size_t arrow = l.find(" -> ");
    const std::size_t label = l.find(" [label=\"");
    if (l.compare(0, 2, "  ") != 0 || arrow == std::string::npos || label == std::string::npos ||
        label < arrow)
        return false;
    const std::size_t from = label + 9;
    const std::size_t quote = l.find('"', from);
    return quote != std::string::npos && number(l.substr(2, arrow - 2), a) &&
           number(l.substr(arrow + 4, label - arrow - 4), b) &&
           number(l.substr(from, quote - from), w);
}

bool has_pair(const graf& g, std::int32_t u, std::int32_t v, std::int32_t w) {
    for (std::int32_t e = g.first(u); e != 0; g.next(e))
        if (g.tab[e] == v && g.tab[e + 1] == w) return true;
    return false;
}

void check_edges(const graf& g, std::int32_t n, std::int64_t total, const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    check(lines.size() == static_cast<std::size_t>(n >= 1 ? n - 1 : 0),
          "--edges: not one line per node but node 1");
    std::vector<bool> seen(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    if (n >= 1) seen[1] = true;
    std::int64_t sum = 0;
    for (const std::string& line : lines) {
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        check(t2 != std::string::npos && line.find('\t', t2 + 1) == std::string::npos,
              "--edges: a line is not three fields");
        std::int32_t v = 0, w = 0;
        check(number(line.substr(t1 + 1, t2 - t1 - 1), v) && v >= 2 && v <= n,
              "--edges: a node outside 2..n");
        check(!seen[static_cast<std::size_t>(v)], "--edges: a node listed twice, or node 1");
        check(number(line.substr(t2 + 1), w), "--edges: a weight that is no number");
        check(w == keys[v], "--edges: a weight that is not the node's key");
        const std::string p = line.substr(0, t1);
        if (p == "-") {
            check(parent[v] == 0 && w == start_key,
                  "--edges: a node without parent not at the start key");
        } else {
            std::int32_t u = 0;
            check(number(p, u) && u >= 1 && u <= n, "--edges: a parent outside 1..n");
            check(u == parent[v], "--edges: not the parent the tree holds");
            check(seen[static_cast<std::size_t>(u)], "--edges: a parent not yet in the tree");
            check(has_pair(g, u, v, w), "--edges: the parent lists no such pair");
        }
        seen[static_cast<std::size_t>(v)] = true;
        sum += w;
    }
    check(sum == total, "--edges: the weights do not add up to the total");
}

void check_dot(const graf& g, std::int32_t n, std::int64_t total, const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    check(lines.size() >= 5, "--dot: no head or no end");
    // The legend stands under the total where there is a node to mark.
    const std::string legend =
        n >= 1
            ? "\\lbold: tree edge; dashed: joined at the start key " + std::to_string(start_key) +
                  "\\larrow: pair listed under one end only; double circle: node 1\\l"
                  "#k: k-th node to join the tree\\l"
            : "";
    check(lines[0] == "digraph mstcli {" &&
              lines[1] == "  graph [label=\"total " + std::to_string(total) + legend + "\"];" &&
              lines[2] == "  node [shape=circle];" && lines[3] == "  edge [dir=none];" &&
              lines.back() == "}",
          "--dot: head, label or end");
    const std::int32_t nodes = std::max(n, 0);
    check(lines.size() >= static_cast<std::size_t>(nodes) + 5, "--dot: too few lines");
    // Each node's turn: items holds the nodes in the reverse of their leaving.
    std::vector<std::int32_t> turn(static_cast<std::size_t>(nodes) + 1, 0);
    for (std::int32_t i = 1; i <= nodes; ++i)
        turn[static_cast<std::size_t>(items[i])] = nodes + 1 - i;
    for (std::int32_t v = 1; v <= nodes; ++v) {
        const std::string& l = lines[static_cast<std::size_t>(v) + 3];
        const std::string id = "  " + std::to_string(v);
        const std::string label = "label=\"" + std::to_string(v) + "\\n#" +
                                  std::to_string(turn[static_cast<std::size_t>(v)]) + "\"];";
        std::string want = id + " [" + label;
        if (v == 1)
            want = id + " [shape=doublecircle, " + label;
        else if (parent[v] == 0)
            want = id + " [style=dashed, xlabel=\"" + std::to_string(start_key) + "\", " + label;
        check(l == want, "--dot: a node line out of order or wrongly marked");
    }

    // The pairs of the file, as unordered ends and weight.
    std::multiset<std::tuple<std::int32_t, std::int32_t, std::int32_t>> pairs;
    for (std::int32_t u = 1; u <= nodes; ++u)
        for (std::int32_t e = g.first(u); e != 0; g.next(e))
            pairs.emplace(std::min(u, g.tab[e]), std::max(u, g.tab[e]), g.tab[e + 1]);

    std::set<std::int32_t> bold; // children of the bold edges
    std::size_t drawn = 0;
    std::int64_t arrows = 0;
    for (std::size_t i = static_cast<std::size_t>(nodes) + 4; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::int32_t a = 0, b = 0, w = 0;
        check(edge_line(l, a, b, w), "--dot: an edge line that does not parse");
        check(a >= 1 && a <= nodes && b >= 1 && b <= nodes, "--dot: an edge outside the graph");
        const auto ends = std::make_tuple(std::min(a, b), std::max(a, b), w);
        check(pairs.count(ends) > 0, "--dot: an edge that no pair of the file lists");
        ++drawn;
        if (l.find(", dir=forward") != std::string::npos) ++arrows;
        if (l.find("style=bold") != std::string::npos) {
            const std::int32_t child = b;
            check(parent[child] == a && keys[child] == w, "--dot: a bold edge not in the tree");
            check(bold.insert(child).second, "--dot: a node with two bold edges");
        }
    }
    check(drawn <= pairs.size(), "--dot: more edges than pairs");
    check(arrows == g.noticed().one_way,
          "--dot: arrows other than the pairs the store counts as one-way");
    for (std::int32_t v = 2; v <= nodes; ++v)
        check((parent[v] != 0) == (bold.count(v) == 1), "--dot: a tree edge not drawn bold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = ::memfd_create("graph", 0);
    check(fd >= 0, "memfd_create failed");
    for (std::size_t done = 0; done < size;) {
        ssize_t w = ::write(fd, data + done, size - done);
        check(w > 0, "write failed");
        done += static_cast<std::size_t>(w);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    auto g = std::make_unique<graf>(path.c_str());
    const std::int32_t n = g->wczytaj_z_pliku();
    ::close(fd);
    if (g->error()) return 0;

    // Poisoned first, so that a stale entry from the last input shows.
    std::fill(std::begin(parent), std::end(parent), -1);
    std::fill(std::begin(keys), std::end(keys), -1);
    prim::fixed_heap<items, keys, pos, in_tree> h;
    prim::parents vis(parent, g->n);
    prim::grow(*g, h, start_key, vis);

    std::int64_t total = 0;
    for (std::int32_t v = 1; v <= n; ++v) {
        check(in_tree[v] == 1, "a node never left the heap");
        total += keys[v];
    }
    if (n >= 1) check(keys[1] == 0 && parent[1] == 0, "node 1 is not the root");

    const std::string edges =
        capture([](std::FILE* out, const graf& s,
                   std::int64_t) { tree_out::edges(out, s.n, items, keys, parent); },
                *g, total);
    check_edges(*g, n, total, edges);
    const std::string dot =
        capture([](std::FILE* out, const graf& s,
                   std::int64_t t) { tree_out::dot(out, s, items, keys, parent, t, start_key); },
                *g, total);
    check_dot(*g, n, total, dot);
    return 0;
}
