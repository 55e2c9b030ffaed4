// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace cli {

// The parts into which a graph's pairs, each taken as an undirected edge,
// split its nodes 0..n-1: a union-find over up[0..n-1], which it fills and
// leaves as scratch. each(join) must call join(a, b) once for every pair
// between nodes a and b (a pair to its own node joins nothing). Path halving
// keeps each find short; no table beyond `up` is used.
// REQUIRES: up holds n entries; every a and b given to join is in 0..n-1.
template <class Pairs>
std::int32_t parts(std::int32_t* up, std::int32_t n, Pairs each) {
    for (std::int32_t i = 0; i < n; ++i) up[i] = i;
    std::int32_t count = n > 0 ? n : 0;
    auto root = [up](std::int32_t v) {
        while (up[v] != v) v = up[v] = up[up[v]];
        return v;
    };
    each([&](std::int32_t a, std::int32_t b) {
        const std::int32_t ra = root(a), rb = root(b);
        if (ra == rb) return;
        up[ra] = rb;
        --count;
    });
    return count;
}

} // namespace cli
