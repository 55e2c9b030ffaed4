// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "reader.h"
#include "remarks.h"

// Pairs listed under one end only. A pair (from, to, weight) of a graph file
// is matched by a pair (to, from, weight) in the block of `to`; the pairs
// that list one edge at one weight under its two ends are matched one for
// one, in the order of the file, and those left over are one-way. A pair to
// its own node never is. mstcli --dot draws exactly the one-way pairs as
// arrows.
namespace oneway {

// A first look that costs a few instructions per pair: a sum over the
// pairs, in any order, that is 0 when every pair is matched and, but for a
// chance of about 2^-64 on input not made to defeat it, not 0 otherwise.
// Each pair adds a hash of its edge and weight, or takes it away when it is
// listed under the edge's larger end.
class sum {
public:
    void add(std::int32_t from, std::int32_t to, std::int32_t w) {
        if (from == to) return;
        const bool up = from < to;
        const auto lo = static_cast<std::uint32_t>(up ? from : to);
        const auto hi = static_cast<std::uint32_t>(up ? to : from);
        // The analyzer takes the bytes that read(2) put in the reader's
        // buffer, from which the ends come, for undefined ones.
        // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
        const std::uint64_t edge = std::uint64_t{lo} << 32 | hi;
        // One multiply mixes the edge and the weight, the shift folds the
        // high half in, so that no sum of a few pairs cancels by its form.
        std::uint64_t x = (edge + static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) *
                                      0x9e3779b97f4a7c15u) *
                          0xbf58476d1ce4e5b9u;
        x ^= x >> 32;
        s += up ? x : 0 - x;
    }
    // True when every pair added may be matched.
    bool zero() const { return s == 0; }

private:
    std::uint64_t s = 0;
};

struct pair {
    std::int32_t from, to, w;
    std::int32_t place; // the pair's place among the file's pairs, 0 first
};

struct found {
    std::int64_t count = 0; // one-way pairs
    std::int64_t first = 0; // the place of the first of them in the file
    std::int32_t from = 0;  // the node whose block lists it
};

// Sorts pairs into groups, one for each edge and weight, in the order of
// (smaller end, larger end, weight); in a group the pairs from the smaller
// end come first, then those from the larger, each side in file order.
// Calls visit(group, from_lo, from_hi) for each group: its first pair, and
// how many of its pairs come from each end. A group of pairs to their own
// node has them all in from_lo.
template <class Visit>
void each_group(std::vector<pair>& pairs, Visit visit) {
    const auto lo = [](const pair& p) { return p.from < p.to ? p.from : p.to; };
    const auto hi = [](const pair& p) { return p.from < p.to ? p.to : p.from; };
    std::sort(pairs.begin(), pairs.end(), [&](const pair& x, const pair& y) {
        return std::make_tuple(lo(x), hi(x), x.w, x.from, x.place) <
               std::make_tuple(lo(y), hi(y), y.w, y.from, y.place);
    });
    for (std::size_t i = 0; i < pairs.size();) {
        const pair& p = pairs[i];
        std::size_t j = i;
        while (j < pairs.size() && lo(pairs[j]) == lo(p) && hi(pairs[j]) == hi(p) &&
               pairs[j].w == p.w)
            ++j;
        std::size_t from_lo = 0;
        while (i + from_lo < j && pairs[i + from_lo].from == lo(p)) ++from_lo;
        visit(&pairs[i], from_lo, j - i - from_lo);
        i = j;
    }
}

// Counts the one-way pairs exactly, sorting `pairs` on the way.
found count(std::vector<pair>& pairs);

// For a store that read a graph file through `in`, whose pairs are `pairs`
// (places counted in the file's order, `from` in the file's numbering):
// counts the one-way ones into seen, with the line and column of the first
// one's target.
// REQUIRES: in read the whole file successfully.
void notice(std::vector<pair>& pairs, intreader& in, remarks& seen);

// The same for a store that holds `count` pairs and lists them through
// each(add), calling add(from, to, w, place) once for every pair, in any
// order. The list takes 16 bytes a pair; when that memory cannot be had the
// count is not known, and seen.one_way is remarks::some.
template <class Each>
void notice(std::size_t count, Each each, intreader& in, remarks& seen) {
    std::vector<pair> all;
    try {
        all.reserve(count);
    } catch (const std::bad_alloc&) {
        seen.one_way = remarks::some;
        return;
    } catch (const std::length_error&) {
        seen.one_way = remarks::some;
        return;
    }
    each([&all](std::int32_t from, std::int32_t to, std::int32_t w, std::int32_t place) {
        all.push_back({from, to, w, place});
    });
    notice(all, in, seen);
}

} // namespace oneway
