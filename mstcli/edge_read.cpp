// SPDX-License-Identifier: MIT
#include "edge_read.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "memory.h"
#include "page_block.h"
#include "pair_table.h"
#include "reader.h"

bool format_named(std::string_view name, format& f) {
    static constexpr struct {
        std::string_view name;
        format f;
    } names[] = {
        {"adjacency", format::adjacency},
        {"edges", format::edges},
        {"dimacs", format::dimacs},
        {"mtx", format::mtx},
    };
    for (const auto& x : names)
        if (x.name == name) {
            f = x.f;
            return true;
        }
    return false;
}

namespace edge_read {

namespace {

using item = wanted::item;

// Each edge is two pairs, and the pairs are 32-bit slots of pair_table.
constexpr std::int64_t max_edges = pair_table::max_pairs / 2;

struct edge {
    std::int32_t u, v, w;
};

// The edges as read, in the order of the file, in a block that grows
// without a copy (page_block.h).
class edge_list {
public:
    // False when the memory for one more cannot be had.
    bool add(std::int32_t u, std::int32_t v, std::int32_t w) {
        if (count == cap && !grow()) return false;
        at[count++] = {u, v, w};
        return true;
    }
    bool full() const { return count == max_edges; }
    std::int64_t size() const { return count; }
    edge* begin() const { return at; }
    edge* end() const { return at + count; }

private:
    bool grow() {
        if (!block.fit((static_cast<std::size_t>(count) + 1) * sizeof(edge))) return false;
        at = static_cast<edge*>(block.data());
        cap = static_cast<std::int64_t>(block.size() / sizeof(edge));
        return true;
    }

    page_block block;
    edge* at = nullptr;
    std::int64_t count = 0, cap = 0;
};

// A word compared as the formats' header words are: in any case.
bool is(const char* w, std::size_t len, std::string_view want) {
    if (len != want.size()) return false;
    for (std::size_t i = 0; i < len; ++i) {
        const char a = w[i], b = want[i];
        const char la = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
        const char lb = b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
        if (la != lb) return false;
    }
    return true;
}

// The longest word compared.
constexpr std::size_t word_cap = 16;

// Each reader below reads its format from `in` into `list`, and returns
// what it refused (found nothing when the file was read). The edges hold
// ids as written; node numbers for dimacs and mtx.

// The end of the input, or a read error there as the last token.
bool ended(intreader& in) {
    if (!in.failed()) return true;
    in.mark_here();
    return false;
}

refusal too_many(intreader& in) {
    in.mark_here();
    return in.refuse({item::edge_limit, 0, static_cast<std::int32_t>(max_edges)});
}

refusal no_memory(const edge_list& list) {
    return no_memory_for(item::edge_count, 2 * (list.size() + 1));
}

// The nodes a size line claims, checked against the budget when the run
// keeps them all: found nothing when they fit.
refusal claim(std::int32_t n, const node_claims& keep) {
    if (!keep.every_node || keep.node_bytes == 0) return {};
    if (memory::fits((static_cast<std::uint64_t>(n) + 1) * keep.node_bytes)) return {};
    return no_memory_for(item::node_count, n);
}

// U V [W] per line, separated by blanks and tabs or by one comma; # and %
// start a comment line. lo and hi: the least and the greatest id.
refusal edges(intreader& in, edge_list& list, std::int32_t& lo, std::int32_t& hi) {
    lo = INT32_MAX;
    hi = 0;
    for (;;) {
        int c = in.skip_blanks();
        if (c < 0) {
            if (ended(in)) return {};
            return in.refuse({item::node_id});
        }
        if (c == '#' || c == '%') {
            in.skip_line();
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (!in.line_end()) return in.refuse({item::node_id}); // a CR alone
            continue;
        }
        if (list.full()) return too_many(in);
        std::int32_t u = 0, v = 0, w = 1;
        if (!in.field(u) || u < 0) return in.refuse({item::node_id});
        if (in.skip_blanks() == ',') {
            in.take_if(',');
            in.skip_blanks();
        }
        if (!in.field(v) || v < 0) return in.refuse({item::node_id});
        c = in.skip_blanks();
        const bool comma = in.take_if(',');
        if (comma) c = in.skip_blanks();
        if (comma || (c >= 0 && c != '\n' && c != '\r')) {
            if (!in.field(w)) return in.refuse({item::edge_weight});
            in.skip_blanks();
        }
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!list.add(u, v, w)) return no_memory(list);
        lo = std::min({lo, u, v});
        hi = std::max({hi, u, v});
    }
}

// A node id in 1..n and the blanks after it. On failure nothing more is
// read, so that the id stays the last token.
bool id_in(intreader& in, std::int32_t n, std::int32_t& v) {
    if (!in.field(v) || v < 1 || v > n) return false;
    in.skip_blanks();
    return true;
}

// c comment lines, one p sp N M line before any arc, a U V W lines with
// ids in 1..N.
refusal dimacs(intreader& in, edge_list& list, std::int32_t& n, remarks& seen,
               const node_claims& keep, std::int32_t most) {
    bool problem = false;
    std::int32_t claimed = 0;
    for (;;) {
        const int c = in.skip_blanks();
        const item line = problem ? item::arc_line : item::problem_line;
        if (c < 0) {
            if (!ended(in)) return in.refuse({line});
            if (problem) break;
            in.mark_here();
            return in.refuse({line});
        }
        if (c == '\n' || c == '\r') {
            if (!in.line_end()) return in.refuse({line});
            continue;
        }
        char w[word_cap];
        const std::size_t len = in.word(w, sizeof w);
        if (len == 1 && w[0] == 'c') {
            in.skip_line();
            continue;
        }
        if (!problem) {
            if (!(len == 1 && w[0] == 'p')) return in.refuse({line});
            in.skip_blanks();
            const std::size_t kind = in.word(w, sizeof w);
            if (!(kind == 2 && std::memcmp(w, "sp", 2) == 0))
                return in.refuse({item::problem_kind});
            in.skip_blanks();
            if (!in.field(n)) return in.refuse({item::node_count});
            if (n < 0) return in.refuse({item::node_count_at_least, 0, 0});
            if (n > pair_table::max_nodes)
                return in.refuse({item::node_count_at_most, 0, pair_table::max_nodes});
            if (n > most) return in.refuse({item::node_count_drawn, 0, most});
            in.skip_blanks();
            if (!in.field(claimed) || claimed < 0) return in.refuse({item::arc_count});
            in.skip_blanks();
            if (!in.line_end()) return in.refuse({item::line_end});
            if (refusal why = claim(n, keep)) return why;
            problem = true;
            continue;
        }
        if (!(len == 1 && w[0] == 'a')) return in.refuse({line});
        if (list.full()) return too_many(in);
        in.skip_blanks();
        std::int32_t u = 0, v = 0, wt = 0;
        if (!id_in(in, n, u) || !id_in(in, n, v)) return in.refuse({item::node_id_in, 0, n});
        if (!in.field(wt)) return in.refuse({item::edge_weight});
        in.skip_blanks();
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!list.add(u, v, wt)) return no_memory(list);
    }
    seen.claimed = claimed;
    seen.arcs = list.size();
    return {};
}

// The header %%MatrixMarket matrix coordinate integer|pattern
// general|symmetric (any case), % comment lines and blank lines, the size
// line R C K with C == R, then K entries I J [V].
refusal mtx(intreader& in, edge_list& list, std::int32_t& n, const node_claims& keep,
            std::int32_t most) {
    char w[word_cap];
    auto next_word = [&] {
        in.skip_blanks();
        return in.word(w, sizeof w);
    };
    if (!is(w, next_word(), "%%MatrixMarket")) return in.refuse({item::mtx_header});
    if (!is(w, next_word(), "matrix")) return in.refuse({item::mtx_object});
    if (!is(w, next_word(), "coordinate")) return in.refuse({item::mtx_format});
    std::size_t len = next_word();
    const bool pattern = is(w, len, "pattern");
    if (!pattern && !is(w, len, "integer")) return in.refuse({item::mtx_field});
    len = next_word();
    if (!is(w, len, "general") && !is(w, len, "symmetric")) return in.refuse({item::mtx_symmetry});
    in.skip_blanks();
    if (!in.line_end()) return in.refuse({item::line_end});

    // Comment and blank lines: true past them, at the start of a line
    // that holds something else, or at the end of the input (then c < 0).
    int c = 0;
    auto skip_comments = [&] {
        for (;;) {
            c = in.skip_blanks();
            if (c == '%') {
                in.skip_line();
                continue;
            }
            if (c < 0) return ended(in);
            if (c != '\n' && c != '\r') return true;
            if (!in.line_end()) return false; // a CR alone
        }
    };

    if (!skip_comments()) return in.refuse({item::row_count, 0, pair_table::max_nodes});
    std::int32_t cols = 0, claimed = 0;
    if (!in.field(n) || n < 0 || n > pair_table::max_nodes)
        return in.refuse({item::row_count, 0, pair_table::max_nodes});
    if (n > most) return in.refuse({item::node_count_drawn, 0, most});
    in.skip_blanks();
    if (!in.field(cols) || cols != n) return in.refuse({item::column_count, 0, n});
    in.skip_blanks();
    if (!in.field(claimed) || claimed < 0) return in.refuse({item::entry_count});
    in.skip_blanks();
    if (!in.line_end()) return in.refuse({item::line_end});
    if (refusal why = claim(n, keep)) return why;

    for (std::int32_t got = 0;; ++got) {
        if (!skip_comments()) return in.refuse({item::node_id_in, 0, n});
        if (c < 0) {
            if (got == claimed) return {};
            in.mark_here();
            return in.refuse({item::entries_left, claimed - got, claimed});
        }
        if (got == claimed) {
            in.mark_here();
            return in.refuse({item::file_end, 0, claimed});
        }
        if (list.full()) return too_many(in);
        std::int32_t i = 0, j = 0, v = 1;
        if (!id_in(in, n, i) || !id_in(in, n, j)) return in.refuse({item::node_id_in, 0, n});
        if (!pattern) {
            if (!in.field(v)) return in.refuse({item::edge_weight});
            in.skip_blanks();
        }
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!list.add(i, j, v)) return no_memory(list);
    }
}

// The nodes of an edge list: ids mapped to 1..n in increasing order, in
// the edges in place, and each node's id in g.ids(). False when the memory
// cannot be had, n then 0 while the nodes were not yet counted.
bool number(edge_list& list, std::int32_t lo, std::int32_t hi, pair_table& g, std::int32_t& n) {
    n = 0;
    if (list.size() == 0) return g.shape(0, 0);
    // A table over the ids' span, when it costs no more than the edges'
    // ends would sorted: 4 bytes an id, one pass to mark and one to number.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    if (span <= 2 * list.size()) {
        page_block table;
        if (!table.fit(static_cast<std::size_t>(span) * 4)) return false;
        auto* const at = static_cast<std::int32_t*>(table.data());
        for (const edge& e : list) {
            at[e.u - lo] = 1;
            at[e.v - lo] = 1;
        }
        for (std::int64_t i = 0; i < span; ++i)
            if (at[i] != 0) at[i] = ++n;
        for (edge& e : list) {
            e.u = at[e.u - lo];
            e.v = at[e.v - lo];
        }
        // Its ids, once the pairs are shaped: the store knows n then.
        if (!g.shape(n, 0)) return false;
        std::int32_t* const ids = g.names_to_fill();
        if (ids == nullptr) return false;
        for (std::int64_t i = 0; i < span; ++i)
            if (at[i] != 0) ids[at[i]] = static_cast<std::int32_t>(lo + i);
        return true;
    }
    // Sparse ids: the ends sorted, each end found among them.
    page_block sorted;
    if (!sorted.fit(static_cast<std::size_t>(2 * list.size()) * 4)) return false;
    auto* const all = static_cast<std::int32_t*>(sorted.data());
    std::int32_t* last = all;
    for (const edge& e : list) {
        *last++ = e.u;
        *last++ = e.v;
    }
    std::sort(all, last);
    last = std::unique(all, last);
    n = static_cast<std::int32_t>(last - all);
    auto find = [&](std::int32_t id) {
        return static_cast<std::int32_t>(std::lower_bound(all, last, id) - all) + 1;
    };
    for (edge& e : list) {
        e.u = find(e.u);
        e.v = find(e.v);
    }
    if (!g.shape(n, 0)) return false;
    std::int32_t* const ids = g.names_to_fill();
    if (ids == nullptr) return false;
    std::copy(all, last, ids + 1);
    return true;
}

// The pairs of the edges, node by node: a node's in the order of its lines.
// Returns what memory could not be had, if any.
// REQUIRES: every end in 1..n.
refusal pairs_of(const edge_list& list, std::int32_t n, pair_table& g) {
    std::int64_t count = 0;
    for (const edge& e : list) count += e.u == e.v ? 1 : 2;
    // Reshaped: the ids' table, when there is one, stays.
    if (!g.shape(n, 0)) return no_memory_for(item::node_count, n);
    if (!g.shape(n, static_cast<std::int32_t>(count)))
        return no_memory_for(item::edge_count, count);
    std::int32_t* const ends = g.ends_to_fill();
    std::int32_t* const slots = g.slots_to_fill();
    for (std::int32_t i = 0; i <= n; ++i) ends[i] = 0;
    for (const edge& e : list) {
        ++ends[e.u];
        if (e.v != e.u) ++ends[e.v];
    }
    for (std::int32_t i = 1; i <= n; ++i) ends[i] += ends[i - 1];
    // From the last edge back, each pair at the top of what is left of its
    // node's range: ends[i] is then where node i's pairs start.
    for (const edge* e = list.end(); e != list.begin();) {
        --e;
        std::size_t k = static_cast<std::size_t>(--ends[e->u]);
        slots[2 * k] = e->v;
        slots[2 * k + 1] = e->w;
        if (e->v == e->u) continue;
        k = static_cast<std::size_t>(--ends[e->v]);
        slots[2 * k] = e->u;
        slots[2 * k + 1] = e->w;
    }
    for (std::int32_t i = 1; i < n; ++i) ends[i] = ends[i + 1];
    if (n >= 1) ends[n] = static_cast<std::int32_t>(count);
    return {};
}

} // namespace

std::int32_t read(pair_table& g, format f, const std::string& name, refusal& err, remarks& seen,
                  node_claims keep) {
    auto refuse = [&](const refusal& why) {
        err = why;
        g.clear();
        return 0;
    };
    edge_list list;
    std::int32_t n = 0, lo = 0, hi = 0;
    {
        intreader in;
        const bool ok = name == "-" ? in.open_stdin() : in.open(name.c_str());
        if (!ok) return refuse(in.not_opened());
        // Nothing of this file is looked up by token again.
        in.no_copy();
        refusal why;
        switch (f) {
        case format::edges: why = edges(in, list, lo, hi); break;
        case format::dimacs: why = dimacs(in, list, n, seen, keep, g.most); break;
        case format::mtx: why = mtx(in, list, n, keep, g.most); break;
        case format::adjacency: break;
        }
        if (why) return refuse(why);
    }
    // Nodes of a size line that no edge can name, when the run does not
    // name nodes: numbered as an edge list's, the others counted.
    std::int32_t claimed = 0;
    if (f != format::edges && !keep.every_node && n > 2 * list.size()) {
        claimed = n;
        lo = n;
        hi = 1;
        for (const edge& e : list) {
            lo = std::min({lo, e.u, e.v});
            hi = std::max({hi, e.u, e.v});
        }
    }
    if ((f == format::edges || claimed > 0) && !number(list, lo, hi, g, n))
        return refuse(n > 0 ? no_memory_for(item::node_count, n)
                            : no_memory_for(item::edge_count, 2 * list.size()));
    if (claimed > 0) g.set_unlisted(claimed - n);
    if (const refusal why = pairs_of(list, n, g)) return refuse(why);
    return n;
}

} // namespace edge_read
