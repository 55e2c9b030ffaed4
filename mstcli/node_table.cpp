// SPDX-License-Identifier: MIT
#include "node_table.h"

#include <cstring>

#include "mst/heap.h"
#include "prefetch.h"
#include "prim.h"
#include "steps.h"

namespace {

// A heap slot: the node, with its key beside it, so that a sift compares
// what the heap array holds and reads no node entry to do it; the node's
// own entry keeps its key too, for the pairs that test it.
template <class K>
struct heap_slot {
    K key;
    std::int32_t node;
};

// The heap's arrays as the sifts of mst/heap.h see them: an item is a slot.
template <class Node>
struct view {
    using key_type = decltype(Node::key);
    heap_slot<key_type>* slots;
    Node* nodes;
    heap_slot<key_type> item(std::int32_t s) const { return slots[s]; }
    key_type key(const heap_slot<key_type>& x) const { return x.key; }
    void put(std::int32_t s, const heap_slot<key_type>& x) const {
        slots[s] = x;
        nodes[x.node].pos = s;
    }
};

// The slots two and three levels below, whichever children win: their
// addresses need no load, so the misses of the levels to come are in
// flight while this one is compared.
// Bounds: down() asks for slot i only where 2 * i <= n, so g = 4 * i <= 2 *
// n; and 2 * g + 7 is taken only where g + 3 <= n, so it is at most 2 * n +
// 1, which is INT32_MAX itself at n = pair_table::max_nodes.
static_assert(2 * std::int64_t{pair_table::max_nodes} + 1 <= INT32_MAX,
              "fetch_levels' 2 * g + 7 must fit std::int32_t");
template <class Slot>
struct fetch_levels {
    const Slot* slots;
    void operator()(std::int32_t i, std::int32_t n) const {
        const std::int32_t g = 4 * i;
        if (g + 3 <= n) {
            const Slot* const below = slots + g;
            memory::prefetch(below);
            memory::prefetch(below + 3);
            if (2 * g + 7 <= n) {
                const Slot* const further = below + g;
                memory::prefetch(further);
                memory::prefetch(further + 7);
            }
        }
    }
};

// The heap over the node table, for prim::grow.
template <class Node>
class wide_heap {
public:
    using key_type = decltype(Node::key);
    using item = heap_slot<key_type>;

    wide_heap(item* slots, Node* nodes) : v{slots, nodes} {}

    // Adding 1..n in order, every key equal: each add stays where it lands.
    void start(std::int32_t n, key_type k) {
        for (std::int32_t i = 1; i <= n; ++i) {
            v.nodes[i] = {k, i};
            v.slots[i] = {k, i};
        }
        count = n > 0 ? n : 0;
    }
    bool empty() const { return count == 0; }
    std::int32_t take() { return mst::detail::pop(v, count--, fetch_levels<item>{v.slots}).node; }
    key_type key(std::int32_t x) const { return v.nodes[x].key; }
    bool waiting(std::int32_t x) const { return v.nodes[x].pos <= count; }
    void lower(std::int32_t x, key_type w) {
        v.nodes[x].key = w;
        // up() writes nothing where the node stays: its slot's key first.
        const std::int32_t s = v.nodes[x].pos;
        v.slots[s].key = w;
        mst::detail::up(v, s, item{w, x});
    }
    void ahead(std::int32_t x) const { memory::prefetch(&v.nodes[x]); }
    // The least node's pairs, and where the lists of the two after it end:
    // a node that leaves the heap was most often the least, or one of its
    // children, one removal before.
    void ahead_take(const pair_table& g) const {
        if (count >= 1) g.ahead_pairs(v.slots[1].node);
        if (count >= 3) {
            g.ahead_end(v.slots[2].node);
            g.ahead_end(v.slots[3].node);
        }
    }
    // A node lowered to the top is now the likeliest to leave next.
    void ahead_lowered(const pair_table& g, std::int32_t x) const {
        if (v.nodes[x].pos == 1) g.ahead_pairs(x);
    }
    std::int32_t size() const { return count; }
    std::int32_t slot(std::int32_t s) const { return v.slots[s].node; }

private:
    view<Node> v;
    std::int32_t count = 0;
};

static_assert(node_table::node_bytes(true, true) ==
              sizeof(node_table::forest_node) + sizeof(heap_slot<std::int64_t>) + 4);
static_assert(node_table::node_bytes(false, false) ==
              sizeof(node_table::node) + sizeof(heap_slot<std::int32_t>));

bool fit(page_block& r, std::int32_t n, std::size_t each) {
    return r.fit((static_cast<std::size_t>(n) + 1) * each);
}

} // namespace

bool node_table::init(const pair_table& graph, bool parents, bool forest) {
    g = &graph;
    const std::int32_t n = graph.n > 0 ? graph.n : 0;
    const std::size_t each = forest ? sizeof(forest_node) : sizeof(node);
    const std::size_t slot_size =
        forest ? sizeof(heap_slot<std::int64_t>) : sizeof(heap_slot<std::int32_t>);
    if (!fit(table, n, each) || !fit(items, n, slot_size) || (parents && !fit(parent, n, 4))) {
        err = no_memory_for(wanted::item::node_count, n);
        return false;
    }
    return true;
}

namespace {

// Tables of 32-bit values are made after a run in the memory of the wider
// entries they come from: entry i of the result lies before entry i of the
// source and after every source entry still to be read, so each is read
// before anything is written over it. The bytes are read as bytes, so that
// the compiler keeps that order.
template <class T>
T read_at(const void* p) {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Member m of entry i of an array of E at block.
template <class E, class M>
M member_at(const void* block, std::int32_t i, M E::*m) {
    const E* const e = static_cast<const E*>(block) + i;
    return read_at<M>(&(e->*m));
}

// The nodes of slots 1..n, as a table of 32-bit nodes in the same memory.
template <class K>
void nodes_in_place(void* block, std::int32_t n) {
    auto* const to = static_cast<std::int32_t*>(block);
    for (std::int32_t i = 1; i <= n; ++i) to[i] = member_at(block, i, &heap_slot<K>::node);
}

} // namespace

template <class Node, class K, class V>
void node_table::grow(K k, V& vis) {
    using item = heap_slot<decltype(Node::key)>;
    wide_heap<Node> h(static_cast<item*>(items.data()), static_cast<Node*>(table.data()));
    prim::grow(*g, h, k, vis);
    nodes_in_place<decltype(Node::key)>(items.data(), g->n);
}

// The join keys go into the node table's own memory, as nodes_in_place()
// puts the nodes into the heap's.
template <class V>
void node_table::run(std::int32_t k, V& vis) {
    const std::int32_t n = g->n;
    grow<node>(k, vis);
    void* const nd = table.data();
    auto* const out = static_cast<std::int32_t*>(nd);
    for (std::int32_t i = 1; i <= n; ++i) out[i] = member_at(nd, i, &node::key);
}

template <class V>
std::int32_t node_table::run_forest(V& vis) {
    grow<forest_node>(prim::unset, vis);
    void* const nd = table.data();
    return prim::settle([nd](std::int32_t i) { return member_at(nd, i, &forest_node::key); },
                        static_cast<std::int32_t*>(nd), g->n);
}

// The visitors of mstcli's runs.
template void node_table::run(std::int32_t, prim::plain&);
template void node_table::run(std::int32_t, prim::parents&);
template void node_table::run(std::int32_t, prim::trace&);
template void node_table::run(std::int32_t, steps::record&);
template std::int32_t node_table::run_forest(prim::plain&);
template std::int32_t node_table::run_forest(prim::parents&);
template std::int32_t node_table::run_forest(prim::trace&);
template std::int32_t node_table::run_forest(steps::record&);
