// SPDX-License-Identifier: MIT
#include "pair_table.h"

#include <algorithm>

#include "graph_read.h"

static_assert(edge_sink::max_nodes == pair_table::max_nodes &&
                  edge_sink::max_edges == pair_table::max_pairs / 2,
              "an edge is two pairs");

namespace {

// The nodes of an edge list: ids mapped to 1..n in increasing order, in
// the edges in place, and each node's id in g.ids(). False when the memory
// cannot be had, n then 0 while the nodes were not yet counted.
bool number_ids(const edge_sink& list, pair_table& g, std::int32_t& n) {
    n = 0;
    if (list.size() == 0) return g.shape(0, 0);
    const std::int32_t lo = list.least(), hi = list.greatest();
    // A table over the ids' span, when it costs no more than the edges'
    // ends would sorted: 4 bytes an id, one pass to mark and one to number.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    if (span <= 2 * list.size()) {
        page_block table;
        if (!table.fit(static_cast<std::size_t>(span) * 4)) return false;
        auto* const at = static_cast<std::int32_t*>(table.data());
        for (const edge_sink::edge& e : list) {
            at[e.u - lo] = 1;
            at[e.v - lo] = 1;
        }
        for (std::int64_t i = 0; i < span; ++i)
            if (at[i] != 0) at[i] = ++n;
        for (edge_sink::edge& e : list) {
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
    for (const edge_sink::edge& e : list) {
        *last++ = e.u;
        *last++ = e.v;
    }
    std::sort(all, last);
    last = std::unique(all, last);
    n = static_cast<std::int32_t>(last - all);
    auto find = [&](std::int32_t id) {
        return static_cast<std::int32_t>(std::lower_bound(all, last, id) - all) + 1;
    };
    for (edge_sink::edge& e : list) {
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
refusal pairs_of(const edge_sink& list, std::int32_t n, pair_table& g) {
    std::int64_t count = 0;
    for (const edge_sink::edge& e : list) count += e.u == e.v ? 1 : 2;
    // Reshaped: the ids' table, when there is one, stays.
    if (!g.shape(n, 0)) return no_memory_for(wanted::item::node_count, n);
    if (!g.shape(n, static_cast<std::int32_t>(count)))
        return no_memory_for(wanted::item::edge_count, count);
    std::int32_t* const ends = g.ends_to_fill();
    std::int32_t* const slots = g.slots_to_fill();
    for (std::int32_t i = 0; i <= n; ++i) ends[i] = 0;
    for (const edge_sink::edge& e : list) {
        ++ends[e.u];
        if (e.v != e.u) ++ends[e.v];
    }
    for (std::int32_t i = 1; i <= n; ++i) ends[i] += ends[i - 1];
    // From the last edge back, each pair at the top of what is left of its
    // node's range: ends[i] is then where node i's pairs start.
    for (const edge_sink::edge* e = list.end(); e != list.begin();) {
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

// The nodes and pairs of the edges in list, n the nodes; what memory could
// not be had, if any.
refusal lay_out(const edge_sink& list, pair_table& g, std::int32_t& n) {
    // Nodes of a size line that no edge can name, when the run does not
    // name nodes: numbered as an edge list's, the others counted.
    n = list.claimed();
    std::int32_t claimed = 0;
    if (list.sized() && !list.claims().every_node && n > 2 * list.size()) claimed = n;
    if ((!list.sized() || claimed > 0) && !number_ids(list, g, n))
        return n > 0 ? no_memory_for(wanted::item::node_count, n)
                     : no_memory_for(wanted::item::edge_count, 2 * list.size());
    if (claimed > 0) g.set_unlisted(claimed - n);
    return pairs_of(list, n, g);
}

} // namespace

std::int32_t pair_table::wczytaj_z_pliku() {
    return graph_read::read(*this, nazwa_pliku, err, seen);
}

std::int32_t pair_table::read_edges(edge_reader fill, node_claims keep) {
    edge_sink list(most, keep);
    std::int32_t count = 0;
    err = fill(nazwa_pliku, list, seen);
    if (!err) err = lay_out(list, *this, count);
    if (!err) return count;
    clear();
    return 0;
}

bool pair_table::grow() {
    if (!slots.fit((static_cast<std::size_t>(top) + 1) * 8)) return false;
    pair_slots = static_cast<std::int32_t*>(slots.data());
    const std::size_t fits = slots.size() / 8;
    cap = fits > static_cast<std::size_t>(max_pairs) ? max_pairs : static_cast<std::int32_t>(fits);
    return true;
}
