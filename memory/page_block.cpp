// SPDX-License-Identifier: MIT
// A page_block's size and its count against the budget; the requests to
// the system are the platform's (platform.h).
#include "page_block.h"

#include <cstdint>

#include "memory.h"
#include "platform.h"

namespace {

using memory::platform::large_page;

// Whole pages of 4 KiB, at least 64 KiB; with large, whole large pages
// from one on.
std::size_t rounded(std::size_t bytes, bool large = false) {
    if (bytes < 65536) return 65536;
    const std::size_t page = large && bytes >= large_page ? large_page : 4096;
    return (bytes + page - 1) / page * page;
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
        return memory::fits(w - length) ? memory::platform::resize(block, length, w) : nullptr;
    };
    void* p = ask(want);
    if (p == nullptr && want > rounded(bytes)) { // the step was too much; the need may fit
        want = rounded(bytes);
        p = ask(want);
    }
    if (p == nullptr) return false;
    memory::held(static_cast<std::int64_t>(want - length));
    block = p;
    length = want;
    return true;
}

page_block::~page_block() {
    memory::held(-static_cast<std::int64_t>(length));
    memory::platform::release(block, length);
}
