// SPDX-License-Identifier: MIT
#include "tree_out.h"

#include <algorithm>
#include <cinttypes>
#include <new>
#include <vector>

#include "graf.h"
#include "oneway.h"
#include "pair_table.h"

namespace tree_out {

namespace {

// Node v as written: its id, or its number when there are no ids.
std::int32_t named(const std::int32_t* ids, std::int32_t v) { return ids ? ids[v] : v; }

} // namespace

void edges(std::FILE* out, std::int32_t n, const std::int32_t* left, const std::int32_t* key,
           const std::int32_t* parent, const std::int32_t* ids, bool forest) {
    // left[n] is node 1, the root, which joined through no pair. A count
    // below 1 is the empty graph: n - 1 is formed only where it cannot wrap.
    for (std::int32_t i = n >= 1 ? n - 1 : 0; i >= 1; --i) {
        const std::int32_t v = left[i];
        if (parent[v] != 0)
            std::fprintf(out, "%" PRId32 "\t%" PRId32 "\t%" PRId32 "\n", named(ids, parent[v]),
                         named(ids, v), key[v]);
        else if (!forest)
            std::fprintf(out, "-\t%" PRId32 "\t%" PRId32 "\n", named(ids, v), key[v]);
    }
    std::fflush(out);
}

namespace {

// A node with its other attributes (each followed by ", "), then its label:
// its id and its turn, the k-th to leave the heap.
void node_line(std::FILE* out, std::int32_t v, const char* attrs, std::int32_t turn) {
    std::fprintf(out, "  %" PRId32 " [%slabel=\"%" PRId32 "\\n#%" PRId32 "\"];\n", v, attrs, v,
                 turn);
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

// The picture, once every pair of the graph stands in list.
void draw(std::FILE* out, std::int32_t n, std::vector<oneway::pair>& list,
          const std::vector<std::int32_t>& turn, const std::int32_t* key,
          const std::int32_t* parent, std::int64_t total, std::int32_t start_key,
          const std::int32_t* ids, bool forest) {
    // The legend under the total, each line left-justified (\l ends it).
    std::fprintf(out, "digraph mstcli {\n  graph [label=\"total %" PRId64, total);
    if (n >= 1 && forest)
        std::fprintf(out,
                     "\\lbold: tree edge; dashed: first node of a later tree"
                     "\\larrow: pair listed under one end only; double circle: node %" PRId32
                     "\\l#k: k-th node to join the tree\\l",
                     named(ids, 1));
    else if (n >= 1)
        std::fprintf(out,
                     "\\lbold: tree edge; dashed: joined at the start key %" PRId32
                     "\\larrow: pair listed under one end only; double circle: node %" PRId32
                     "\\l#k: k-th node to join the tree\\l",
                     start_key, named(ids, 1));
    std::fputs("\"];\n"
               "  node [shape=circle];\n"
               "  edge [dir=none];\n",
               out);
    char kept[40];
    std::snprintf(kept, sizeof kept, "style=dashed, xlabel=\"%" PRId32 "\", ", start_key);
    for (std::int32_t v = 1; v <= n; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        if (v == 1)
            node_line(out, named(ids, v), "shape=doublecircle, ", turn[i]);
        else if (parent[v] == 0 && forest)
            node_line(out, named(ids, v), "style=dashed, ", turn[i]);
        else if (parent[v] == 0)
            node_line(out, named(ids, v), kept, turn[i]);
        else
            node_line(out, named(ids, v), "", turn[i]);
    }
    // Edges between nodes named by their ids.
    auto line = [&](std::int32_t from, std::int32_t to, std::int32_t w, bool arrow, bool in_tree) {
        edge_line(out, named(ids, from), named(ids, to), w, arrow, in_tree);
    };

    // A group holds the pairs of one edge at one weight. Each pair from one
    // end matched with one from the other is one edge without arrows; the
    // rest are arrows. A node's tree pair lies in exactly one group, and a
    // group holds at most one tree pair (its two ends cannot each be the
    // other's parent).
    oneway::each_group(list, [&](const oneway::pair* g, std::size_t from_a, std::size_t from_b) {
        const std::int32_t a = std::min(g->from, g->to), b = std::max(g->from, g->to), w = g->w;
        if (a == b) { // pairs to their own node: listed once, no direction
            for (std::size_t k = 0; k < from_a; ++k) line(a, a, w, false, false);
            return;
        }
        const std::size_t both = std::min(from_a, from_b);

        // The tree pair, as parent and child, when it is in this group.
        std::int32_t up = 0, down = 0;
        if (parent[b] == a && key[b] == w) up = a, down = b;
        if (parent[a] == b && key[a] == w) up = b, down = a;

        bool drawn = up == 0;
        for (std::size_t k = 0; k < both; ++k) {
            if (!drawn) {
                line(up, down, w, false, true);
                drawn = true;
            } else {
                line(a, b, w, false, false);
            }
        }
        for (std::size_t k = both; k < from_a; ++k) {
            line(a, b, w, true, !drawn && up == a);
            drawn = drawn || up == a;
        }
        for (std::size_t k = both; k < from_b; ++k) {
            line(b, a, w, true, !drawn && up == b);
            drawn = drawn || up == b;
        }
    });
    std::fputs("}\n", out);
    std::fflush(out);
}

// Every pair of the store into a list, then the picture; false when the
// list cannot be had.
template <class G>
bool dot_of(std::FILE* out, const G& g, const std::int32_t* left, const std::int32_t* key,
            const std::int32_t* parent, std::int64_t total, std::int32_t start_key, bool forest) {
    const std::int32_t n = std::max(g.n, 0);
    std::vector<oneway::pair> list;
    // Each node's turn: left[n] left first, left[1] last.
    std::vector<std::int32_t> turn;
    try {
        list.reserve(static_cast<std::size_t>(g.pairs()));
        turn.resize(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int32_t i = 1; i <= n; ++i) turn[static_cast<std::size_t>(left[i])] = n + 1 - i;
    g.each([&list](std::int32_t from, std::int32_t to, std::int32_t w, std::int32_t place) {
        list.push_back({from, to, w, place});
    });
    // A negative n: no nodes.
    draw(out, n, list, turn, key, parent, total, start_key, g.ids(), forest);
    return true;
}

} // namespace

bool dot(std::FILE* out, const graf& g, const std::int32_t* left, const std::int32_t* key,
         const std::int32_t* parent, std::int64_t total, std::int32_t start_key, bool forest) {
    return dot_of(out, g, left, key, parent, total, start_key, forest);
}

bool dot(std::FILE* out, const pair_table& g, const std::int32_t* left, const std::int32_t* key,
         const std::int32_t* parent, std::int64_t total, std::int32_t start_key, bool forest) {
    return dot_of(out, g, left, key, parent, total, start_key, forest);
}

} // namespace tree_out
