// SPDX-License-Identifier: MIT
#pragma once
// What page_block asks of the platform, one file per platform
// (memory_linux.cpp, memory_windows.cpp, memory_other.cpp): this folder's
// own, for page_block.cpp.

#include <cstddef>

namespace memory::platform {

// A block this long or longer is asked for in whole large pages, and on
// Linux placed at an address that is a multiple of their size, so that all
// of it, not only the large pages that happen to lie whole inside it, can
// be large pages, and stay so when the block moves. A table of a hundred
// megabytes is otherwise 25000 page faults and as many entries for the
// address translation to miss.
inline constexpr std::size_t large_page = std::size_t{2} << 20;

// The block at `block` (null: none yet), of `length` bytes, made `want`
// bytes long, its bytes kept and the new ones 0, in the ways
// page_block::way names, in that order, each passed over where
// page_block::way_gate refuses it. Null when that cannot be had; the block
// then stands as it was.
// REQUIRES: want > length.
void* resize(void* block, std::size_t length, std::size_t want);

// Gives back the block at `block` (null: none) of `length` bytes.
void release(void* block, std::size_t length);

} // namespace memory::platform
