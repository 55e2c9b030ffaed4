// SPDX-License-Identifier: MIT
#include "tree_out.h"

#include <algorithm>
#include <cinttypes>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "graf.h"
#include "oneway.h"
#include "pair_table.h"
#include "steps.h"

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

// The picture's edges, in the order they are drawn: emit(from, to, w,
// arrow, in_tree) for each, nodes by number.
template <class F>
void each_line(std::vector<oneway::pair>& list, const std::int32_t* key, const std::int32_t* parent,
               F emit) {
    // A group holds the pairs of one edge at one weight. Each pair from one
    // end matched with one from the other is one edge without arrows; the
    // rest are arrows. A node's tree pair lies in exactly one group, and a
    // group holds at most one tree pair (its two ends cannot each be the
    // other's parent).
    oneway::each_group(list, [&](const oneway::pair* g, std::size_t from_a, std::size_t from_b) {
        const std::int32_t a = std::min(g->from, g->to), b = std::max(g->from, g->to), w = g->w;
        if (a == b) { // pairs to their own node: listed once, no direction
            for (std::size_t k = 0; k < from_a; ++k) emit(a, a, w, false, false);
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
                emit(up, down, w, false, true);
                drawn = true;
            } else {
                emit(a, b, w, false, false);
            }
        }
        for (std::size_t k = both; k < from_a; ++k) {
            emit(a, b, w, true, !drawn && up == a);
            drawn = drawn || up == a;
        }
        for (std::size_t k = both; k < from_b; ++k) {
            emit(b, a, w, true, !drawn && up == b);
            drawn = drawn || up == b;
        }
    });
}

// The legend of the marks, each line left-justified (\l ends it).
std::string legend(std::int32_t start_key, std::int32_t first, bool forest) {
    char s[200];
    if (forest)
        std::snprintf(s, sizeof s,
                      "bold: tree edge; dashed: first node of a later tree"
                      "\\larrow: pair listed under one end only; double circle: node %" PRId32
                      "\\l#k: k-th node to join the tree\\l",
                      first);
    else
        std::snprintf(s, sizeof s,
                      "bold: tree edge; dashed: joined at the start key %" PRId32
                      "\\larrow: pair listed under one end only; double circle: node %" PRId32
                      "\\l#k: k-th node to join the tree\\l",
                      start_key, first);
    return s;
}

// The picture, once every pair of the graph stands in list.
void draw(std::FILE* out, std::int32_t n, std::vector<oneway::pair>& list,
          const std::vector<std::int32_t>& turn, const std::int32_t* key,
          const std::int32_t* parent, std::int64_t total, std::int32_t start_key,
          const std::int32_t* ids, bool forest) {
    // The legend under the total, each line left-justified (\l ends it).
    std::fprintf(out, "digraph mstcli {\n  graph [label=\"total %" PRId64, total);
    if (n >= 1) std::fprintf(out, "\\l%s", legend(start_key, named(ids, 1), forest).c_str());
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
    each_line(list, key, parent,
              [&](std::int32_t from, std::int32_t to, std::int32_t w, bool arrow, bool in_tree) {
                  edge_line(out, named(ids, from), named(ids, to), w, arrow, in_tree);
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

namespace {

// What a picture of --dot=steps shows of the run so far: each node's key
// and the node that set it, its turn once it has left the heap (0 before),
// and the sum of the keys taken.
struct so_far {
    std::vector<std::int64_t> key;
    std::vector<std::int32_t> from, turn;
    std::int64_t total = 0;
};

// The text of a key: "-" when unset.
std::string key_text(std::int64_t k) { return k == prim::unset ? "-" : std::to_string(k); }

// Node v's label's second line: "#K" in the tree, else its key, with the
// node that set it when a pair did.
std::string second_line(const so_far& at, std::int32_t v, const std::int32_t* ids) {
    const std::size_t i = static_cast<std::size_t>(v);
    if (at.turn[i] > 0) return "#" + std::to_string(at.turn[i]);
    if (at.from[i] != 0)
        return key_text(at.key[i]) + " from " + std::to_string(named(ids, at.from[i]));
    return key_text(at.key[i]);
}

// The caption's lines for step k: what happened, the heap, the total.
std::vector<std::string> caption(const steps::step& st, std::size_t k, const so_far& at,
                                 const std::int32_t* ids, bool forest) {
    std::string what = "step " + std::to_string(k) + ": ";
    if (k == 0 && at.key.size() < 2)
        what += "start, no nodes";
    else if (k == 0 && forest)
        what += "start, every key unset";
    else if (k == 0)
        what += "start, node " + std::to_string(named(ids, 1)) + " lowered to 0";
    else
        what += "take " + std::to_string(named(ids, st.taken)) + " (key " + key_text(st.key) +
                ", from " + (st.from == 0 ? "-" : std::to_string(named(ids, st.from))) + ")";
    return {what, st.heap, "total " + std::to_string(at.total)};
}

// The marks of step k's pairs: for each edge and weight (ends in order),
// how many of the taken node's pairs lowered a key and how many nothing.
using edge_key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
struct marks {
    std::map<edge_key, int> lowered, kept;
};

edge_key edge_of(std::int32_t a, std::int32_t b, std::int32_t w) {
    return {std::min(a, b), std::max(a, b), w};
}

void draw_steps(std::FILE* out, std::int32_t n, std::vector<oneway::pair>& list,
                const std::vector<steps::step>& all, const std::int32_t* key,
                const std::int32_t* parent, std::int32_t start_key, const std::int32_t* ids,
                bool forest) {
    struct line {
        std::int32_t from, to, w;
        bool arrow, tree;
    };
    std::vector<line> lines;
    each_line(list, key, parent,
              [&](std::int32_t from, std::int32_t to, std::int32_t w, bool arrow, bool tree) {
                  lines.push_back({from, to, w, arrow, tree});
              });
    std::vector<steps::step> none(1); // a graph without nodes: one picture
    none[0].heap = "heap";
    const std::vector<steps::step>& frames = all.empty() ? none : all;
    const std::size_t size = static_cast<std::size_t>(n) + 1;

    // Step k applied to the run so far.
    auto apply = [&](so_far& at, std::size_t k) {
        const steps::step& st = frames[k];
        if (k == 0) {
            at.key.assign(size, forest ? prim::unset : start_key);
            at.from.assign(size, 0);
            at.turn.assign(size, 0);
            if (n >= 1) at.key[1] = 0;
            return;
        }
        at.turn[static_cast<std::size_t>(st.taken)] = static_cast<std::int32_t>(k);
        at.total += st.key == prim::unset ? 0 : st.key;
        for (const steps::step::pair& p : st.lowered) {
            at.key[static_cast<std::size_t>(p.to)] = p.w;
            at.from[static_cast<std::size_t>(p.to)] = st.taken;
        }
    };

    // Every picture is laid out alike: the same node size, large enough for
    // the longest label of any, and caption lines as wide as the widest.
    std::size_t label = 1, wide = 0;
    {
        so_far at;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            apply(at, k);
            for (std::int32_t v = 1; v <= n; ++v)
                label = std::max(
                    {label, std::to_string(named(ids, v)).size(), second_line(at, v, ids).size()});
            for (const std::string& c : caption(frames[k], k, at, ids, forest))
                wide = std::max(wide, c.size());
        }
    }
    // Points: about 7.5 a character of the nodes' 14-point font, and a
    // margin; each outline past the first adds 8 to the size Graphviz lays
    // out, so a node drawn with more is made that much smaller inside.
    const int across = std::max(54, static_cast<int>(label) * 15 / 2 + 14);
    auto inches = [](int points) { return static_cast<double>(points) / 72.0; };
    const std::string marks_legend =
        n >= 1 ? legend(start_key, named(ids, 1), forest) +
                     "filled: in the tree; double outline: just taken\\lred: pair that lowered "
                     "a key this step; dotted: pair that lowered nothing\\l"
               : "";

    so_far at;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        apply(at, k);
        const steps::step& st = frames[k];
        std::fputs("digraph mstcli {\n  graph [fontname=\"Courier\", label=\"", out);
        for (std::string c : caption(st, k, at, ids, forest)) {
            c.resize(wide, ' ');
            std::fprintf(out, "%s\\l", c.c_str());
        }
        std::fprintf(out,
                     "%s\"];\n  node [shape=circle, fixedsize=true, width=%.4f, height=%.4f];\n"
                     "  edge [dir=none];\n",
                     marks_legend.c_str(), inches(across), inches(across));
        for (std::int32_t v = 1; v <= n; ++v) {
            const std::size_t i = static_cast<std::size_t>(v);
            const bool in_tree = at.turn[i] > 0;
            const int outlines = (v == 1 ? 2 : 1) + (k > 0 && st.taken == v ? 1 : 0);
            std::string attrs;
            if (v == 1) attrs += "shape=doublecircle, ";
            if (outlines > 1) {
                char smaller[80];
                std::snprintf(smaller, sizeof smaller, "width=%.4f, height=%.4f, ",
                              inches(across - 8 * (outlines - 1)),
                              inches(across - 8 * (outlines - 1)));
                if (v != 1 || outlines > 2)
                    attrs += "peripheries=" + std::to_string(outlines) + ", ";
                attrs += smaller;
            }
            if (in_tree && v != 1 && parent[v] == 0)
                attrs += "style=\"filled,dashed\", ";
            else if (in_tree)
                attrs += "style=filled, ";
            std::fprintf(out, "  %" PRId32 " [%slabel=\"%" PRId32 "\\n%s\"];\n", named(ids, v),
                         attrs.c_str(), named(ids, v), second_line(at, v, ids).c_str());
        }
        marks m;
        if (k > 0) {
            for (const steps::step::pair& p : st.lowered) ++m.lowered[edge_of(st.taken, p.to, p.w)];
            for (const steps::step::pair& p : st.kept) ++m.kept[edge_of(st.taken, p.to, p.w)];
        }
        for (const line& e : lines) {
            // The taken node's pairs: an edge without arrows holds one of
            // each end's, an arrow its tail's.
            const bool its =
                k > 0 && (e.arrow ? e.from == st.taken : e.from == st.taken || e.to == st.taken);
            bool red = false, dotted = false;
            if (its) {
                const edge_key at_edge = edge_of(e.from, e.to, e.w);
                if (int& c = m.lowered[at_edge]; c > 0) {
                    red = true;
                    --c;
                } else if (int& d = m.kept[at_edge]; d > 0) {
                    dotted = true;
                    --d;
                }
            }
            const bool bold = e.tree && at.turn[static_cast<std::size_t>(e.to)] > 0;
            std::string attrs;
            if (e.arrow) attrs += ", dir=forward";
            if (bold && dotted)
                attrs += ", style=\"bold,dotted\"";
            else if (bold)
                attrs += ", style=bold";
            else if (dotted)
                attrs += ", style=dotted";
            if (red)
                attrs += ", color=red, fontcolor=red";
            else if (!bold)
                attrs += ", color=gray50, fontcolor=gray50";
            if (!e.tree) attrs += ", constraint=false";
            std::fprintf(out, "  %" PRId32 " -> %" PRId32 " [label=\"%" PRId32 "\"%s];\n",
                         named(ids, e.from), named(ids, e.to), e.w, attrs.c_str());
        }
        std::fputs("}\n", out);
    }
    std::fflush(out);
}

// Every pair of the store into a list, then the pictures; false when the
// memory for them cannot be had.
template <class G>
bool steps_of(std::FILE* out, const G& g, const steps::record& r, const std::int32_t* key,
              const std::int32_t* parent, std::int32_t start_key, bool forest) {
    try {
        std::vector<oneway::pair> list;
        list.reserve(static_cast<std::size_t>(g.pairs()));
        g.each([&list](std::int32_t from, std::int32_t to, std::int32_t w, std::int32_t place) {
            list.push_back({from, to, w, place});
        });
        draw_steps(out, std::max(g.n, 0), list, r.steps(), key, parent, start_key, g.ids(), forest);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

bool steps(std::FILE* out, const graf& g, const steps::record& r, const std::int32_t* key,
           const std::int32_t* parent, std::int32_t start_key, bool forest) {
    return steps_of(out, g, r, key, parent, start_key, forest);
}

bool steps(std::FILE* out, const pair_table& g, const steps::record& r, const std::int32_t* key,
           const std::int32_t* parent, std::int32_t start_key, bool forest) {
    return steps_of(out, g, r, key, parent, start_key, forest);
}

} // namespace tree_out
