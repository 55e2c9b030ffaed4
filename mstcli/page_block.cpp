// SPDX-License-Identifier: MIT
// The one place where mstcli asks the system for memory by hand: pages on
// Linux, the C library's realloc elsewhere.
#include "page_block.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Whole pages of 4 KiB, at least 64 KiB.
std::size_t rounded(std::size_t bytes) {
    constexpr std::size_t page = 4096;
    if (bytes < 65536) return 65536;
    return (bytes + page - 1) / page * page;
}

// One request to the system: the block at `block` (null: none yet), of
// `length` bytes, made `want` bytes long. Null when that cannot be had; the
// block then stands as it was.
void* request(void* block, [[maybe_unused]] std::size_t length, std::size_t want) {
#if defined(__linux__)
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
    std::size_t want = rounded(bytes > step ? bytes : step);
    if (want < bytes) return false;
    auto ask = [this](std::size_t w) {
        return gate != nullptr && !gate(*this, w) ? nullptr : request(block, length, w);
    };
    void* p = ask(want);
    if (p == nullptr && want > rounded(bytes)) { // the step was too much; the need may fit
        want = rounded(bytes);
        p = ask(want);
    }
    if (p == nullptr) return false;
#if defined(__linux__)
    // Large tables in large pages where the system allows them: a table of
    // a hundred megabytes is otherwise 25000 page faults.
    if (want >= (std::size_t{2} << 20)) ::madvise(p, want, MADV_HUGEPAGE);
#else
    std::memset(static_cast<char*>(p) + length, 0, want - length);
#endif
    block = p;
    length = want;
    return true;
}

page_block::~page_block() {
#if defined(__linux__)
    if (block != nullptr) ::munmap(block, length);
#else
    std::free(block);
#endif
}
