// SPDX-License-Identifier: MIT
#include "wide.h"

#include "mst/heap.h"
#include "prim.h"

namespace {

// The heap's arrays as mst::detail's sifts see them.
struct view {
    std::int32_t* items;
    wide::node* nodes;
    std::int32_t item(std::int32_t s) const { return items[s]; }
    std::int32_t key(std::int32_t x) const { return nodes[x].key; }
    void put(std::int32_t s, std::int32_t x) const {
        items[s] = x;
        nodes[x].pos = s;
    }
};

// The grandchildren's keys, read one level down whichever child wins: four
// misses in flight instead of one at a time.
struct fetch_level {
    const std::int32_t* items;
    const wide::node* nodes;
    void operator()(std::int32_t i, std::int32_t n) const {
        const std::int32_t g = 4 * i;
        if (g + 3 <= n) {
            __builtin_prefetch(&nodes[items[g]]);
            __builtin_prefetch(&nodes[items[g + 1]]);
            __builtin_prefetch(&nodes[items[g + 2]]);
            __builtin_prefetch(&nodes[items[g + 3]]);
        }
    }
};

// How many pairs ahead the loop fetches a target's node.
constexpr std::int32_t pairs_ahead = 8;

// With trace, each removal and lowering is written to `out` as it happens.
template <bool record, bool trace = false>
[[gnu::flatten]] void grow(const grown& g, std::int32_t* items, wide::node* nodes,
                           std::int32_t* parent, std::int32_t n, std::FILE* out = nullptr) {
    static_assert(record || !trace, "the trace names the node that set each key");
    const view v{items, nodes};
    const std::int32_t* const tab = g.tab();
    std::int32_t count = n;
    while (count > 0) {
        // delroot: the removed node stays at slot count + 1.
        const std::int32_t u = items[1];
        const std::int32_t x = items[count];
        items[count] = u;
        nodes[u].pos = count;
        --count;
        if (count > 0) mst::detail::down(v, 1, x, count, true, fetch_level{items, nodes});
        if constexpr (trace) prim::trace_line(out, "take", u, 0, nodes[u].key, parent[u], false);

        const std::int32_t lo = g.end(u - 1);
        for (std::int32_t k = g.end(u) - 1; k >= lo; --k) {
            if (k - pairs_ahead >= lo)
                __builtin_prefetch(&nodes[tab[2 * std::size_t(k - pairs_ahead)]]);
            const std::int32_t t = tab[2 * std::size_t(k)];
            const std::int32_t w = tab[2 * std::size_t(k) + 1];
            wide::node& d = nodes[t];
            if (w < d.key && d.pos <= count) {
                if constexpr (trace) prim::trace_line(out, "lower", t, d.key, w, u, true);
                d.key = w;
                mst::detail::up(v, d.pos, t);
                if constexpr (record) parent[t] = u;
            }
        }
    }
}

bool fit(room& r, std::int32_t n, std::size_t each) {
    return r.fit((static_cast<std::size_t>(n) + 1) * each);
}

} // namespace

bool wide::init(const grown& graph, bool parents) {
    g = &graph;
    record = parents;
    const std::int32_t n = graph.n > 0 ? graph.n : 0;
    if (!fit(table, n, sizeof(node)) || !fit(items, n, 4) ||
        (parents && (!fit(parent, n, 4) || !fit(plain, n, 4)))) {
        err.kind = refusal::found::memory;
        err.want.what = wanted::item::node_count;
        err.amount = n;
        return false;
    }
    return true;
}

void wide::run(std::int32_t k, std::FILE* trace) {
    const std::int32_t n = g->n;
    node* const nd = nodes();
    auto* const it = static_cast<std::int32_t*>(items.data());
    // Adding 1..N in order, every key equal: each add stays where it lands.
    for (std::int32_t i = 1; i <= n; ++i) {
        nd[i] = {k, i};
        it[i] = i;
    }
    // mod(1, 0): slot 1 is the root, so node 1 moves nowhere, whether 0 is
    // below k or above it.
    if (n >= 1) {
        if (trace) prim::trace_line(trace, "lower", 1, k, 0, 0, true);
        nd[1].key = 0;
    }
    auto* const by = static_cast<std::int32_t*>(parent.data());
    if (record) {
        if (trace)
            grow<true, true>(*g, it, nd, by, n, trace);
        else
            grow<true>(*g, it, nd, by, n);
        auto* const out = static_cast<std::int32_t*>(plain.data());
        for (std::int32_t i = 1; i <= n; ++i) out[i] = nd[i].key;
    } else {
        grow<false>(*g, it, nd, nullptr, n);
    }
}
