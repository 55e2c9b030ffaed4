// SPDX-License-Identifier: MIT
// With GIVEN 0, must not compile: a heap ordered by a pointer to function
// is never given the function, and its static_assert says to pass one.
// With GIVEN 1 the same heap, given it, compiles.
#include "mst/heap.h"

namespace {
bool before(double a, double b) { return a < b; }
} // namespace

int main() {
#if GIVEN
    mst::indexed_heap<double, bool (*)(double, double)> h(before);
#else
    mst::indexed_heap<double, bool (*)(double, double)> h;
    (void)before;
#endif
    return h.empty() ? 0 : 1;
}
