// SPDX-License-Identifier: MIT
// Memory where no platform of its own is written: no budget (a request past
// what the system has fails when it is made), page_block's blocks from the
// C library's realloc (realloc_block.cpp), and no pages had ahead of their
// first write.
#include "memory.h"

namespace memory {

std::uint64_t from_system(const char*) { return unlimited; }

void populate(void*, std::size_t) {}

} // namespace memory
