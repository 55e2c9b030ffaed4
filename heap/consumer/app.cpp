// SPDX-License-Identifier: MIT
// Pops a few numbers through the heap and prints them in order.
#include <cstdint>
#include <cstdio>

#include <mst/heap.h>

const char* console_name();

int main() {
    std::int32_t items[8];
    CHeap h;
    h.init(items);
    h.clear();
    const std::int32_t in[] = {5, 3, 7, 1};
    for (std::int32_t x : in) h.add(x);
    while (!h.empty()) std::printf("%d ", static_cast<int>(h.delroot()));
    std::printf("%s\n", console_name());
    return 0;
}
