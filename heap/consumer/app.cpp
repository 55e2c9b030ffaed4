// SPDX-License-Identifier: MIT
// Pops a few numbers through the heap and prints them in order.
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
    std::printf("%s, %s\n", console_name(), CHeap{}.name);
    return 0;
}
