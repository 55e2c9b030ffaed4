// SPDX-License-Identifier: MIT
// The one place where mstcli asks the system for memory by hand: pages on
// Linux, the C library's realloc elsewhere.
#include "page_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A block this long or longer is asked for in whole large pages, and on
// Linux placed at an address that is a multiple of their size, so that all
// of it, not only the large pages that happen to lie whole inside it, can
// be large pages, and stay so when the block moves. A table of a hundred
// megabytes is otherwise 25000 page faults and as many entries for the
// address translation to miss.
constexpr std::size_t large_page = std::size_t{2} << 20;

// Whole pages of 4 KiB, at least 64 KiB; with large, whole large pages
// from one on.
std::size_t rounded(std::size_t bytes, bool large = false) {
    if (bytes < 65536) return 65536;
    const std::size_t page = large && bytes >= large_page ? large_page : 4096;
    return (bytes + page - 1) / page * page;
}

#if defined(__linux__)
// `want` bytes of the address space at a multiple of large_page, moved
// there from `block` (of `length` bytes; null: none) or, for no block, new
// and zero. Null when that cannot be had; the block then stands as it was.
void* aligned_request(void* block, std::size_t length, std::size_t want) {
    if (want > SIZE_MAX - large_page) return nullptr;
    // A place for it, not yet memory: the aligned part is taken over below,
    // what lies before and after it given back.
    void* const room = ::mmap(nullptr, want + large_page, PROT_NONE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return nullptr;
    const std::size_t head =
        (large_page - reinterpret_cast<std::uintptr_t>(room) % large_page) % large_page;
    char* const place = static_cast<char*>(room) + head;
    void* const p = block == nullptr
                        ? ::mmap(place, want, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
                        : ::mremap(block, length, want, MREMAP_MAYMOVE | MREMAP_FIXED, place);
    if (p == MAP_FAILED) {
        ::munmap(room, want + large_page);
        return nullptr;
    }
    if (head > 0) ::munmap(room, head);
    ::munmap(place + want, large_page - head);
    return p;
}
#endif

// One request to the system: the block at `block` (null: none yet), of
// `length` bytes, made `want` bytes long. Null when that cannot be had; the
// block then stands as it was.
void* request(void* block, [[maybe_unused]] std::size_t length, std::size_t want) {
#if defined(__linux__)
    if (want >= large_page) {
        // Where the block is already aligned and the addresses after it are
        // free, it grows where it stands.
        if (block != nullptr && reinterpret_cast<std::uintptr_t>(block) % large_page == 0) {
            void* const p = ::mremap(block, length, want, 0);
            if (p != MAP_FAILED) return p;
        }
        // Aligning takes a large page's worth of address space more for a
        // moment: where that is not to be had, the block goes where the
        // system puts it.
        if (void* const p = aligned_request(block, length, want)) return p;
    }
    void* p = block == nullptr ? ::mmap(nullptr, want, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(block, length, want, MREMAP_MAYMOVE);
    return p == MAP_FAILED ? nullptr : p;
#else
    return std::realloc(block, want);
#endif
}

} // namespace

bool page_block::fit(std::size_t bytes) {
    if (bytes <= length) return true;
    const std::size_t step = length + length / 2;
    if (step < length) return false; // past the address space
    std::size_t want = rounded(bytes > step ? bytes : step, true);
    if (want < bytes) return false;
    // The budget is asked after the gate, so that a test sees every
    // request; past the budget, a request fails as the system's would.
    auto ask = [this](std::size_t w) {
        if (gate != nullptr && !gate(*this, w)) return static_cast<void*>(nullptr);
        return memory::fits(w - length) ? request(block, length, w) : nullptr;
    };
    void* p = ask(want);
    if (p == nullptr && want > rounded(bytes)) { // the step was too much; the need may fit
        want = rounded(bytes);
        p = ask(want);
    }
    if (p == nullptr) return false;
#if defined(__linux__)
    // Large pages where the system allows them (and gives them only where
    // asked, as is usual).
    if (want >= large_page) ::madvise(p, want, MADV_HUGEPAGE);
#else
    std::memset(static_cast<char*>(p) + length, 0, want - length);
#endif
    memory::held(static_cast<std::int64_t>(want - length));
    block = p;
    length = want;
    return true;
}

page_block::~page_block() {
    memory::held(-static_cast<std::int64_t>(length));
#if defined(__linux__)
    if (block != nullptr) ::munmap(block, length);
#else
    std::free(block);
#endif
}
