// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include <gtest/gtest.h>

#include "page_block.h"
#include "row.h"

using namespace mst::test;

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

using way = page_block::way;

// While it lives, records each way a growing block tries, and passes over
// those it refuses, as if the system had refused them.
class way_watch {
public:
    explicit way_watch(std::vector<way> refuse) : refused(std::move(refuse)) {
        on = this;
        page_block::way_gate = &admit;
    }
    ~way_watch() {
        page_block::way_gate = nullptr;
        on = nullptr;
    }
    way_watch(const way_watch&) = delete;
    way_watch& operator=(const way_watch&) = delete;

    std::vector<way> tried;

private:
    static bool admit(way w) {
        on->tried.push_back(w);
        for (const way r : on->refused)
            if (r == w) return false;
        return true;
    }
    static inline way_watch* on = nullptr;
    std::vector<way> refused;
};

// What lies just after the block as it grows: held free for it, taken, or
// left as the system placed things.
enum class after { free, taken, any };

// Where the block is after it grew.
enum class place { stays, moves, either };

struct way_case : row {
    std::size_t from;         // the block's size before (0: none yet)
    std::size_t to;           // and what fit() asks for
    after next;               // the addresses after the block
    std::vector<way> refused; // the ways the gate passes over
    std::vector<way> tried;   // the ways tried, the last of them taken
    place ends;               // where the block is then
};

class PageBlockLinuxWays : public testing::TestWithParam<way_case> {};

// Each way a block grows by, taken where the ways before it fail: the
// block keeps its bytes, a large one lies at a multiple of the large page
// wherever an aligned way placed it, and it stays where it stood only
// when it grew in place.
TEST_P(PageBlockLinuxWays, TakesTheFirstWayThatWorks) {
    const way_case& c = GetParam();
    page_block b;
    if (c.from > 0) {
        ASSERT_TRUE(b.fit(c.from));
        ASSERT_EQ(b.size(), c.from);
    }
    auto* const old = static_cast<unsigned char*>(b.data());
    for (std::size_t j = 0; j < c.from; j += 4096)
        old[j] = static_cast<unsigned char>(j / 4096 % 251 + 1);
    // The addresses after the block held by a mapping of their own: given
    // back just before the block grows (no other thread maps in between),
    // or kept through it.
    const std::size_t room = c.to - c.from;
    void* held = nullptr;
    if (old != nullptr && c.next != after::any) {
        held = ::mmap(old + c.from, room, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (held != old + c.from) GTEST_SKIP() << "the addresses after the block are not free";
        if (c.next == after::free) ::munmap(held, room);
    }
    {
        way_watch w(c.refused);
        ASSERT_TRUE(b.fit(c.to));
        EXPECT_EQ(w.tried, c.tried);
    }
    if (c.next == after::taken) ::munmap(held, room);
    EXPECT_EQ(b.size(), c.to);
    if (c.ends != place::either) {
        EXPECT_EQ(b.data() != old, c.ends == place::moves);
    }
    if (c.tried.back() == way::in_place || c.tried.back() == way::aligned) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % large_page, 0u);
    }
    auto* const p = static_cast<unsigned char*>(b.data());
    for (std::size_t j = 0; j < c.from; j += 4096)
        ASSERT_EQ(p[j], static_cast<unsigned char>(j / 4096 % 251 + 1)) << "at " << j;
    for (std::size_t j = c.from; j < c.to; j += 4096) ASSERT_EQ(p[j], 0) << "at " << j;
}

constexpr std::size_t large(std::size_t n) { return n * large_page; }

// clang-format off
const way_case way_cases[] = {
    {{"grows_in_place"}, large(1), large(2), after::free, {}, {way::in_place}, place::stays},
    // mremap without leave to move fails where the addresses are taken.
    {{"taken_after_moves_aligned"}, large(1), large(2), after::taken, {},
     {way::in_place, way::aligned}, place::moves},
    {{"in_place_refused_moves_aligned"}, large(1), large(2), after::free, {way::in_place},
     {way::in_place, way::aligned}, place::moves},
    {{"aligned_refused_goes_anywhere"}, large(1), large(2), after::taken,
     {way::in_place, way::aligned}, {way::in_place, way::aligned, way::anywhere}, place::moves},
    {{"new_large_block_aligned"}, 0, large(1), after::free, {}, {way::aligned}, place::moves},
    {{"new_large_block_anywhere"}, 0, large(1), after::free, {way::aligned},
     {way::aligned, way::anywhere}, place::moves},
    // A small block is not aligned: it grows to a large one by moving.
    {{"small_to_large_moves_aligned"}, 65536, large(1), after::any, {}, {way::aligned},
     place::moves},
    {{"small_blocks_go_anywhere"}, 65536, 98304, after::any, {}, {way::anywhere}, place::either},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ways, PageBlockLinuxWays, testing::ValuesIn(way_cases), row_name());

} // namespace
