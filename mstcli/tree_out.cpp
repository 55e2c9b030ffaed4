// SPDX-License-Identifier: MIT
#include "tree_out.h"

#include <algorithm>
#include <cinttypes>
#include <tuple>

#include "graf.h"
#include "grown.h"
#include "room.h"

namespace tree_out {

void edges(std::FILE* out, std::int32_t n, const std::int32_t* left, const std::int32_t* key,
           const std::int32_t* parent) {
    // left[n] is node 1, the root, which joined through no pair. A count
    // below 1 is the empty graph: n - 1 is formed only where it cannot wrap.
    for (std::int32_t i = n >= 1 ? n - 1 : 0; i >= 1; --i) {
        const std::int32_t v = left[i];
        if (parent[v] == 0)
            std::fprintf(out, "-\t%" PRId32 "\t%" PRId32 "\n", v, key[v]);
        else
            std::fprintf(out, "%" PRId32 "\t%" PRId32 "\t%" PRId32 "\n", parent[v], v, key[v]);
    }
    std::fflush(out);
}

namespace {

// A pair of the file by the edge it lists: ends a <= b, weight w, and the
// node from whose block it came.
struct pair_rec {
    std::int32_t a, b, w, from;
};

// Every record of the store fits, so sorting them needs no allocation.
pair_rec pairs[graf::size / 3];

void node_line(std::FILE* out, std::int32_t v, const char* attrs) {
    std::fprintf(out, "  %" PRId32 "%s;\n", v, attrs);
}

// An edge from `from` to `to`; a tree edge is bold and, pointing from parent
// to child, ranks the picture as a tree hanging from node 1; any other edge
// leaves the ranks alone.
void edge_line(std::FILE* out, std::int32_t from, std::int32_t to, std::int32_t w, bool arrow,
               bool in_tree) {
    std::fprintf(out, "  %" PRId32 " -> %" PRId32 " [label=\"%" PRId32 "\"%s%s];\n", from, to, w,
                 arrow ? ", dir=forward" : "",
                 in_tree ? ", style=bold" : ", color=gray50, fontcolor=gray50, constraint=false");
}

// The picture, once every pair of the graph stands in list[0..count).
void draw(std::FILE* out, std::int32_t n, pair_rec* list, std::size_t count,
          const std::int32_t* key, const std::int32_t* parent, std::int64_t total,
          std::int32_t start_key) {
    // The legend under the total, each line left-justified (\l ends it).
    std::fprintf(out, "digraph mstcli {\n  graph [label=\"total %" PRId64, total);
    if (n >= 1)
        std::fprintf(out,
                     "\\lbold: tree edge; dashed: joined at the start key %" PRId32
                     "\\larrow: pair listed under one end only; double circle: node 1\\l",
                     start_key);
    std::fputs("\"];\n"
               "  node [shape=circle];\n"
               "  edge [dir=none];\n",
               out);
    for (std::int32_t v = 1; v <= n; ++v) {
        if (v == 1)
            node_line(out, v, " [shape=doublecircle]");
        else if (parent[v] == 0)
            std::fprintf(out, "  %" PRId32 " [style=dashed, xlabel=\"%" PRId32 "\"];\n", v,
                         start_key);
        else
            node_line(out, v, "");
    }

    std::sort(list, list + count, [](const pair_rec& x, const pair_rec& y) {
        return std::tie(x.a, x.b, x.w, x.from) < std::tie(y.a, y.b, y.w, y.from);
    });

    // One group holds the pairs of one edge at one weight: those from a come
    // first, then those from b. Each pair from a matched with one from b is
    // one edge without arrows; the rest are arrows. A node's tree pair lies
    // in exactly one group, and a group holds at most one tree pair (its two
    // ends cannot each be the other's parent).
    for (std::size_t i = 0; i < count;) {
        const pair_rec& p = list[i];
        std::size_t j = i;
        while (j < count && list[j].a == p.a && list[j].b == p.b && list[j].w == p.w) ++j;
        if (p.a == p.b) { // pairs to their own node: listed once, no direction
            for (; i < j; ++i) edge_line(out, p.a, p.a, p.w, false, false);
            continue;
        }
        std::size_t from_a = 0;
        while (i + from_a < j && list[i + from_a].from == p.a) ++from_a;
        const std::size_t from_b = j - i - from_a;
        const std::size_t both = std::min(from_a, from_b);

        // The tree pair, as parent and child, when it is in this group.
        std::int32_t up = 0, down = 0;
        if (parent[p.b] == p.a && key[p.b] == p.w) up = p.a, down = p.b;
        if (parent[p.a] == p.b && key[p.a] == p.w) up = p.b, down = p.a;

        bool drawn = up == 0;
        for (std::size_t k = 0; k < both; ++k) {
            if (!drawn) {
                edge_line(out, up, down, p.w, false, true);
                drawn = true;
            } else {
                edge_line(out, p.a, p.b, p.w, false, false);
            }
        }
        for (std::size_t k = both; k < from_a; ++k) {
            edge_line(out, p.a, p.b, p.w, true, !drawn && up == p.a);
            drawn = drawn || up == p.a;
        }
        for (std::size_t k = both; k < from_b; ++k) {
            edge_line(out, p.b, p.a, p.w, true, !drawn && up == p.b);
            drawn = drawn || up == p.b;
        }
        i = j;
    }
    std::fputs("}\n", out);
    std::fflush(out);
}

} // namespace

void dot(std::FILE* out, const graf& g, const std::int32_t* key, const std::int32_t* parent,
         std::int64_t total, std::int32_t start_key) {
    const std::int32_t n = std::max(g.n, 0); // a negative count is the empty graph
    std::size_t count = 0;
    for (std::int32_t u = 1; u <= n; ++u)
        for (std::int32_t e = g.first(u); e != 0; g.next(e)) {
            const std::int32_t v = g.tab[e];
            pairs[count++] = {std::min(u, v), std::max(u, v), g.tab[e + 1], u};
        }
    draw(out, n, pairs, count, key, parent, total, start_key);
}

bool dot(std::FILE* out, const grown& g, const std::int32_t* key, const std::int32_t* parent,
         std::int64_t total, std::int32_t start_key) {
    const std::int32_t n = std::max(g.n, 0); // a negative count is the empty graph
    room table;
    const auto count = static_cast<std::size_t>(g.size());
    if (!table.fit(count * sizeof(pair_rec) + 1)) return false;
    auto* const list = static_cast<pair_rec*>(table.data());
    const std::int32_t* const tab = g.tab();
    for (std::int32_t u = 1; u <= n; ++u)
        for (std::int32_t k = g.end(u - 1); k < g.end(u); ++k) {
            const std::int32_t v = tab[2 * std::size_t(k)];
            list[k] = {std::min(u, v), std::max(u, v), tab[2 * std::size_t(k) + 1], u};
        }
    draw(out, n, list, count, key, parent, total, start_key);
    return true;
}

} // namespace tree_out
