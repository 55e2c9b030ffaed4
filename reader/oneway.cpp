// SPDX-License-Identifier: MIT
#include "oneway.h"

#include <algorithm>

namespace oneway {

found count(std::vector<pair>& pairs) {
    found f;
    f.first = -1;
    each_group(pairs, [&f](const pair* g, std::size_t from_lo, std::size_t from_hi) {
        if (g->from == g->to) return;
        // The later pairs of the side with more are left over.
        const std::size_t both = std::min(from_lo, from_hi);
        const std::size_t left = from_lo + from_hi - 2 * both;
        if (left == 0) return;
        const pair& q = g[from_lo > from_hi ? both : from_lo + both];
        f.count += static_cast<std::int64_t>(left);
        if (f.first < 0 || q.place < f.first) {
            f.first = q.place;
            f.from = q.from;
        }
    });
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
