// SPDX-License-Identifier: MIT
// Each call outside indexed_heap's preconditions ends the program: through
// an assert in a debug build, and, built with MST_HEAP_CHECKS, in any build
// with exactly its line on standard error. The rows that are no misuse end
// nothing and come out as the heap promises.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "misuse.h"

namespace mst::test::misuse {

void PrintTo(const rule& r, std::ostream* os) { *os << r.name; }

namespace {

#if defined(MST_HEAP_CHECKS) || !defined(NDEBUG)

class IndexedHeapMisuseDeathTest : public testing::TestWithParam<rule> {};

TEST_P(IndexedHeapMisuseDeathTest, EndsTheProgramWithItsLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const rule& r = GetParam();
    small s;
    if (r.line == nullptr) { // no misuse
        EXPECT_TRUE(r.act(s));
        EXPECT_TRUE(s.intact());
        return;
    }
#ifdef MST_HEAP_CHECKS
    const std::string want = "^" + std::string(r.line) + "\n$";
#else
    const std::string want = r.line; // inside the assert's own words
#endif
    EXPECT_DEATH(r.act(s), want);
}

INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapMisuseDeathTest, testing::ValuesIn(rules),
                         [](const testing::TestParamInfo<rule>& i) {
                             return std::string(i.param.name);
                         });

TEST(IndexedHeapMisuse, CallsWithinThePreconditionsPass) { EXPECT_TRUE(proper_use()); }

#endif

} // namespace
} // namespace mst::test::misuse
