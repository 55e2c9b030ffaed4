// SPDX-License-Identifier: MIT
// Pops a few numbers through the heaps and prints them in order, then the
// standard it was compiled at. Every kind of heap is used, so that all of
// the header's code is compiled at that standard.
#include <cstdint>
#include <cstdio>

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

    std::printf("%s, %s, C++ %ld\n", console_name(), CHeap{}.name, static_cast<long>(__cplusplus));
    return 0;
}
