// SPDX-License-Identifier: MIT
// page_block's blocks from the C library's realloc, where the platform maps
// no pages of its own for them (Windows, and any platform without a file of
// its own): a block may move as it grows, and its new bytes are zero, as a
// mapped page's are.
#include <cstdlib>
#include <cstring>

#include "page_block.h"
#include "platform.h"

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
