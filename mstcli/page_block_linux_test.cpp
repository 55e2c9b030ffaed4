// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "page_block.h"

namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;

// A large block lies at a multiple of the large page size however it
// grows, so that every large page of it can be one, and keeps its bytes.
TEST(PageBlockLinux, LargeBlocksStayAlignedAsTheyGrow) {
    page_block b;
    std::size_t written = 0;
    for (std::size_t want = 65536; want <= (std::size_t{40} << 20); want = want * 3 / 2) {
        ASSERT_TRUE(b.fit(want));
        auto* const p = static_cast<unsigned char*>(b.data());
        for (std::size_t j = 0; j < written; j += 4096)
            ASSERT_EQ(p[j], static_cast<unsigned char>(j / 4096 % 251 + 1)) << "at " << j;
        for (std::size_t j = written; j < want; j += 4096)
            p[j] = static_cast<unsigned char>(j / 4096 % 251 + 1);
        written = (want + 4095) / 4096 * 4096;
        if (b.size() >= large_page) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % large_page, 0u) << want;
            EXPECT_EQ(b.size() % large_page, 0u) << want;
        }
    }
}

} // namespace
