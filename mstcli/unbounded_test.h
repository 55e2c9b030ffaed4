// SPDX-License-Identifier: MIT
#pragma once
// What the tests of the --unbounded store share: a watch on the requests
// its blocks make to the system, which fails those a test picks, and
// seeded random graph files.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edge_read.h"
#include "graph_programs.h"
#include "kruskal.h"
#include "message.h"
#include "page_block.h"
#include "refusal.h"

namespace mst::test {

// The reader of the format that `name` names (edge_read.h).
inline edge_reader reader(std::string_view name) { return format_named(name)->read; }

// One request a block made to the system, as page_block::gate saw it.
struct request {
    const page_block* block;
    std::size_t from;  // the block's size before it
    std::size_t bytes; // the size asked for
    bool granted;
};

// While it lives, keeps every request any block makes, in order, and fails
// those its rule picks: rule(k, r) for the k-th request, counted from 1.
// One watch at a time.
class watch {
public:
    using rule = std::function<bool(std::size_t k, const request& r)>;

    explicit watch(rule fail = nullptr) : fails(std::move(fail)) {
        assert(on == nullptr);
        on = this;
        page_block::gate = &admit;
    }
    ~watch() {
        page_block::gate = nullptr;
        on = nullptr;
    }
    watch(const watch&) = delete;
    watch& operator=(const watch&) = delete;

    const std::vector<request>& seen() const { return all; }

    // The sizes asked of each block, granted or not; the blocks in the
    // order of their first request.
    std::vector<std::vector<std::size_t>> by_block() const {
        std::vector<const page_block*> blocks;
        std::vector<std::vector<std::size_t>> sizes;
        for (const request& r : all) {
            std::size_t b = 0;
            while (b < blocks.size() && blocks[b] != r.block) ++b;
            if (b == blocks.size()) {
                blocks.push_back(r.block);
                sizes.emplace_back();
            }
            sizes[b].push_back(r.bytes);
        }
        return sizes;
    }

private:
    static bool admit(const page_block& b, std::size_t bytes) {
        request r{&b, b.size(), bytes, true};
        r.granted = !on->fails || !on->fails(on->all.size() + 1, r);
        on->all.push_back(r);
        return r.granted;
    }

    static inline watch* on = nullptr;
    rule fails;
    std::vector<request> all;
};

// The k-th request and every one after it fail: memory runs out there.
inline watch::rule fail_from(std::size_t k) {
    return [k](std::size_t i, const request&) { return i >= k; };
}

// Only the k-th request fails.
inline watch::rule fail_only(std::size_t k) {
    return [k](std::size_t i, const request&) { return i == k; };
}

// What follows "PROGRAM: FILE" in the line a refusal makes; empty when the
// file was read.
inline std::string said(const refusal& r) { return r ? message("p", "f", r).substr(4) : ""; }

// A seeded random graph file of n nodes and `pairs` pairs: most listed
// under both ends, some under one end only, some to their own node, with
// repeats by chance and ties (weights as pick_weight() gives them).
// REQUIRES: n >= 1.
inline std::string random_graph(std::mt19937& rng, int n, int pairs) {
    graph_file g;
    g.n = n;
    g.lists.resize(static_cast<std::size_t>(n) + 1);
    auto node = [&] { return static_cast<int>(rng() % static_cast<unsigned>(n)) + 1; };
    for (int made = 0; made < pairs;) {
        const int a = node(), b = rng() % 16 == 0 ? a : node();
        const std::int32_t w = pick_weight(rng, 1000);
        g.lists[static_cast<std::size_t>(a)].emplace_back(b, w);
        ++made;
        if (a != b && rng() % 8 != 0 && made < pairs) {
            g.lists[static_cast<std::size_t>(b)].emplace_back(a, w);
            ++made;
        }
    }
    return text_of(g);
}

} // namespace mst::test
