// SPDX-License-Identifier: MIT
#include "oneway.h"

#include <algorithm>
#include <tuple>

namespace oneway {

namespace {

std::int32_t lo(const pair& p) { return std::min(p.from, p.to); }
std::int32_t hi(const pair& p) { return std::max(p.from, p.to); }

} // namespace

found count(std::vector<pair>& pairs) {
    // One group per edge and weight: the pairs from the smaller end first,
    // each side in file order.
    std::sort(pairs.begin(), pairs.end(), [](const pair& x, const pair& y) {
        return std::make_tuple(lo(x), hi(x), x.w, x.from, x.place) <
               std::make_tuple(lo(y), hi(y), y.w, y.from, y.place);
    });
    found f;
    f.first = -1;
    for (std::size_t i = 0; i < pairs.size();) {
        const pair& p = pairs[i];
        std::size_t j = i;
        while (j < pairs.size() && lo(pairs[j]) == lo(p) && hi(pairs[j]) == hi(p) &&
               pairs[j].w == p.w)
            ++j;
        if (p.from != p.to) {
            std::size_t from_lo = 0;
            while (i + from_lo < j && pairs[i + from_lo].from == lo(p)) ++from_lo;
            const std::size_t from_hi = j - i - from_lo;
            // The later pairs of the side with more are left over.
            const std::size_t both = std::min(from_lo, from_hi);
            const std::size_t left = from_lo + from_hi - 2 * both;
            if (left > 0) {
                const pair& q = pairs[from_lo > from_hi ? i + both : i + from_lo + both];
                f.count += static_cast<std::int64_t>(left);
                if (f.first < 0 || q.place < f.first) {
                    f.first = q.place;
                    f.from = q.from;
                }
            }
        }
        i = j;
    }
    if (f.first < 0) f.first = 0;
    return f;
}

void notice(std::vector<pair>& pairs, intreader& in, remarks& seen) {
    const found f = count(pairs);
    seen.one_way = f.count;
    // The file's tokens: N, then each block's count and its pairs' two
    // numbers; the target is the first of those two.
    in.token_place(1 + f.from + 2 * f.first, seen.one_way_line, seen.one_way_col);
}

} // namespace oneway
