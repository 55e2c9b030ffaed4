// SPDX-License-Identifier: MIT
// Memory on Windows: the budget (the physical memory and the page file
// available), page_block's blocks from the C library's realloc
// (realloc_block.cpp), and no pages had ahead of their first write.
#include <windows.h>

#include "memory.h"

namespace memory {

std::uint64_t from_system(const char*) {
    MEMORYSTATUSEX s{};
    s.dwLength = sizeof s;
    if (!::GlobalMemoryStatusEx(&s)) return unlimited;
    return static_cast<std::uint64_t>(s.ullAvailPhys) +
           static_cast<std::uint64_t>(s.ullAvailPageFile);
}

void populate(void*, std::size_t) {}

} // namespace memory
