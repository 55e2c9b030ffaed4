// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "memory.h"

namespace {

// Having pages ahead of their first write changes no byte of them, nor of
// the partial pages at either end, whatever the range's alignment; an
// empty range or one inside a page asks nothing.
TEST(MemoryPopulate, KeepsEveryByteOfTheRange) {
    std::vector<unsigned char> mem(5 * 4096 + 123);
    for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = static_cast<unsigned char>(i * 7 + 1);
    const std::vector<unsigned char> before = mem;
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{4095}})
        for (const std::size_t len :
             {std::size_t{0}, std::size_t{10}, std::size_t{4096}, std::size_t{3 * 4096 + 5}})
            memory::populate(mem.data() + from, len);
    EXPECT_EQ(mem, before);
}

// Fresh zero memory stays zero.
TEST(MemoryPopulate, LeavesNewMemoryZero) {
    std::vector<std::uint32_t> mem(1 << 16);
    memory::populate(mem.data(), mem.size() * sizeof mem[0]);
    for (std::size_t i = 0; i < mem.size(); ++i) ASSERT_EQ(mem[i], 0u) << "at " << i;
}

} // namespace
