// SPDX-License-Identifier: MIT
#include "node_table.h"

#include "mst/heap.h"
#include "prim.h"

namespace {

// The heap's arrays as the sifts of mst/heap.h see them.
template <class Node>
struct view {
    std::int32_t* items;
    Node* nodes;
    std::int32_t item(std::int32_t s) const { return items[s]; }
    auto key(std::int32_t x) const { return nodes[x].key; }
    void put(std::int32_t s, std::int32_t x) const {
        items[s] = x;
        nodes[x].pos = s;
    }
};

// The grandchildren's keys, read one level down whichever child wins: four
// misses in flight instead of one at a time.
template <class Node>
struct fetch_level {
    const std::int32_t* items;
    const Node* nodes;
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

// The heap over the node table, for prim::grow.
template <class Node>
class wide_heap {
public:
    using key_type = decltype(Node::key);

    wide_heap(std::int32_t* items, Node* nodes) : v{items, nodes} {}

    // Adding 1..n in order, every key equal: each add stays where it lands.
    void start(std::int32_t n, key_type k) {
        for (std::int32_t i = 1; i <= n; ++i) {
            v.nodes[i] = {k, i};
            v.items[i] = i;
        }
        count = n > 0 ? n : 0;
    }
    bool empty() const { return count == 0; }
    std::int32_t take() {
        return mst::detail::pop(v, count--, fetch_level<Node>{v.items, v.nodes});
    }
    key_type key(std::int32_t x) const { return v.nodes[x].key; }
    bool waiting(std::int32_t x) const { return v.nodes[x].pos <= count; }
    void lower(std::int32_t x, key_type w) {
        v.nodes[x].key = w;
        mst::detail::up(v, v.nodes[x].pos, x);
    }
    void ahead(std::int32_t x) const { __builtin_prefetch(&v.nodes[x]); }
    std::int32_t size() const { return count; }
    std::int32_t slot(std::int32_t s) const { return v.items[s]; }

private:
    view<Node> v;
    std::int32_t count = 0;
};

bool fit(page_block& r, std::int32_t n, std::size_t each) {
    return r.fit((static_cast<std::size_t>(n) + 1) * each);
}

} // namespace

bool node_table::init(const pair_table& graph, bool parents, bool forest) {
    g = &graph;
    record = parents;
    const std::int32_t n = graph.n > 0 ? graph.n : 0;
    if (!fit(table, n, forest ? sizeof(forest_node) : sizeof(node)) || !fit(items, n, 4) ||
        !fit(plain, n, 4) || (parents && !fit(parent, n, 4))) {
        err = no_memory_for(wanted::item::node_count, n);
        return false;
    }
    return true;
}

template <class Node, class K>
void node_table::grow(K k, std::FILE* trace, prim::trace_words words) {
    wide_heap<Node> h(static_cast<std::int32_t*>(items.data()), static_cast<Node*>(table.data()));
    auto* const by = static_cast<std::int32_t*>(parent.data());
    if (trace)
        prim::grow<true, true>(*g, h, k, by, trace, g->ids(), words);
    else if (record)
        prim::grow<true>(*g, h, k, by);
    else
        prim::grow<false>(*g, h, k, by);
}

void node_table::run(std::int32_t k, std::FILE* trace, prim::trace_words words) {
    const std::int32_t n = g->n;
    grow<node>(k, trace, words);
    const auto* const nd = static_cast<const node*>(table.data());
    auto* const out = static_cast<std::int32_t*>(plain.data());
    for (std::int32_t i = 1; i <= n; ++i) out[i] = nd[i].key;
}

std::int32_t node_table::run_forest(std::FILE* trace, prim::trace_words words) {
    grow<forest_node>(prim::unset, trace, words);
    const auto* const nd = static_cast<const forest_node*>(table.data());
    return prim::settle([nd](std::int32_t i) { return nd[i].key; },
                        static_cast<std::int32_t*>(plain.data()), g->n);
}
