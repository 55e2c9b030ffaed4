// SPDX-License-Identifier: MIT
// Pops a few numbers through the heaps and prints them in order, then the
// standard it was compiled at. Every kind of heap is used, so that all of
// the header's code is compiled at that standard.
#include <cstdint>
#include <cstdio>
#include <functional>

#include <mst/heap.h>

const char* console_name();

// A class of the user's own under a name the library also uses: the
// library's lives in namespace mst, so the two never meet.
struct CHeap {
    const char* name = "own heap";
};

int main() {
    std::int32_t items[8];
    mst::CHeap h;
    h.init(items);
    h.clear();
    const std::int32_t in[] = {5, 3, 7, 1};
    for (std::int32_t x : in) h.add(x);
    while (!h.empty()) std::printf("%d ", static_cast<int>(h.delroot()));

    // Items 1..4 keyed 40, 30, 20, 10; item 1 lowered to 5 leaves first.
    std::int32_t keys[5] = {0, 40, 30, 20, 10};
    std::int32_t pos[5];
    mst::CHeapInxDyn d;
    d.init(items, keys, pos);
    for (std::int32_t x = 1; x <= 4; ++x) d.add(x);
    d.mod(1, 5);
    while (!d.empty()) std::printf("%d ", static_cast<int>(d.delroot()));

    // Largest first, keys past 32 bits: items 0..3 keyed 3, 1, 2 and 0
    // times 2^40; item 3 raised to 4 * 2^40 leaves first.
    long long wide[4] = {3LL << 40, 1LL << 40, 2LL << 40, 0};
    std::int32_t wide_pos[4] = {0, 0, 0, 0};
    mst::indexed_heap<long long, std::greater<long long>> w;
    w.init(items, wide, wide_pos);
    for (std::int32_t x = 0; x < 4; ++x) w.push(x);
    w.decrease(3, 4LL << 40);
    for (; !w.empty(); w.pop()) std::printf("%d ", static_cast<int>(w.top()));

    std::printf("%s, %s, C++ %ld\n", console_name(), CHeap{}.name, static_cast<long>(__cplusplus));
    return 0;
}
