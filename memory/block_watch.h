// SPDX-License-Identifier: MIT
#pragma once
// For tests: a watch on the requests that page_blocks make to the system,
// which fails those a test picks.

#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "page_block.h"

namespace mst::test {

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

} // namespace mst::test
