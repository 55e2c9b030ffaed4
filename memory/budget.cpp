// SPDX-License-Identifier: MIT
#include "memory.h"

namespace memory {

namespace {

bool known = false;
std::uint64_t budget = unlimited;
std::uint64_t taken = 0; // the bytes of page_block's blocks

} // namespace

bool fits(std::uint64_t more) {
    if (!known) {
        budget = from_system();
        known = true;
    }
    // Testing taken first keeps the subtraction from wrapping, and subtracting avoids an
    // overflowing sum: a budget of 100 with 90 taken admits 10, not 11.
    return taken <= budget && more <= budget - taken;
}

void held(std::int64_t delta) {
    taken = delta < 0 ? taken - static_cast<std::uint64_t>(-delta)
                      : taken + static_cast<std::uint64_t>(delta);
}

void set_budget_for_tests(std::uint64_t bytes) {
    budget = bytes;
    known = true;
}

// Leaves taken alone, so blocks still held count against the next budget.
void reset_for_tests() { known = false; }

} // namespace memory
