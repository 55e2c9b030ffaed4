// SPDX-License-Identifier: MIT
// Memory on Windows: the budget (the physical memory and the page file
// available), page_block's blocks from the C library's realloc, and no
// pages had ahead of their first write.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "memory.h"
#include "page_block.h"
#include "platform.h"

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

namespace memory::platform {

void* resize(void* block, std::size_t length, std::size_t want) {
    if (page_block::way_gate != nullptr && !page_block::way_gate(page_block::way::anywhere))
        return nullptr;
    void* const p = std::realloc(block, want);
    if (p != nullptr) std::memset(static_cast<char*>(p) + length, 0, want - length);
    return p;
}

void release(void* block, std::size_t) { std::free(block); }

} // namespace memory::platform
