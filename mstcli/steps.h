// SPDX-License-Identifier: MIT
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "trace.h"

// mstcli --dot=steps: what each step of Prim's loop did, kept as the loop
// reports it (a visitor of prim.h), for tree_out::steps() to draw a picture
// of each once the run is over and the finished tree, which fixes the
// layout of every picture, is known. It keeps the tree's parents as
// prim::parents does. Small graphs only: it allocates as it goes.
namespace steps {

// The most nodes --dot=steps draws: each picture holds every node and pair.
inline constexpr std::int32_t most_nodes = 200;

// One step: the node taken (0 for the start), the key it left at and the
// node that set it, the pairs of the node that lowered a key (to, weight)
// and those that lowered nothing, and the heap as the step left it, as
// --trace=heap writes it but with a blank after "heap".
struct step {
    struct pair {
        std::int32_t to;
        std::int32_t w;
    };
    std::int32_t taken = 0;
    std::int64_t key = 0;
    std::int32_t from = 0;
    std::vector<pair> lowered, kept;
    std::string heap;
};

class record {
public:
    // Zeroes parent[1..n], the tree's table of parents.
    // REQUIRES: parent holds n + 1 entries; ids null or the ids of 1..n.
    record(std::int32_t* parent_table, std::int32_t n, const std::int32_t* node_ids)
        : parent(parent_table), ids(node_ids) {
        for (std::int32_t i = 1; i <= n; ++i) parent[i] = 0;
    }

    template <class H, class K>
    void start(const H& h, K) {
        list.emplace_back();
        list.back().heap = heap_of(h);
    }
    template <class H>
    void take(const H& h, std::int32_t u) {
        list.push_back({u, h.key(u), parent[u], {}, {}, {}});
    }
    template <class H, class K, class W>
    void lower(const H&, std::int32_t v, std::int32_t u, K, W w) {
        parent[v] = u;
        list.back().lowered.push_back({v, w});
    }
    template <class H, class W>
    void keep(const H&, std::int32_t v, std::int32_t, W w) {
        list.back().kept.push_back({v, w});
    }
    template <class H>
    void settled(const H& h, std::int32_t) {
        list.back().heap = heap_of(h);
    }

    // The steps, the start first (none for a graph without nodes).
    const std::vector<step>& steps() const { return list; }

private:
    template <class H>
    std::string heap_of(const H& h) const {
        std::string s = "heap";
        for (std::int32_t i = 1; i <= h.size(); ++i) {
            const std::int32_t v = h.slot(i);
            char node[21], key[21];
            prim::trace_field(node, ids ? ids[v] : v, false);
            prim::trace_field(key, h.key(v), h.key(v) == prim::unset);
            (((s += ' ') += node) += ':') += key;
        }
        return s;
    }

    std::int32_t* parent;
    const std::int32_t* ids;
    std::vector<step> list;
};

} // namespace steps
