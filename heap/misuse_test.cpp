// SPDX-License-Identifier: MIT
// heap_misuse, built with MST_HEAP_CHECKS and optimized without asserts,
// run as a program: each misuse ends it with a failure status and its line
// first on standard error, where the C runtime may add words of its own
// after it (Windows' abort does); a row that is no misuse ends with 0.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "misuse.h"
#include "run.h"

namespace mst::test::misuse {

void PrintTo(const rule& r, std::ostream* os) { *os << r.name; }

namespace {

class IndexedHeapMisuseRun : public testing::TestWithParam<rule> {};

TEST_P(IndexedHeapMisuseRun, EndsTheProgramWithItsLine) {
    const rule& r = GetParam();
    const result got = run_args({HEAP_MISUSE, r.name});
    if (r.line == nullptr) { // no misuse: ends nothing
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.out, "");
        return;
    }
    EXPECT_NE(got.status, 0);
    EXPECT_FALSE(got.timed_out);
    EXPECT_EQ(got.err.substr(0, got.err.find('\n') + 1), std::string(r.line) + "\n");
    EXPECT_EQ(got.out, "");
}

INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapMisuseRun, testing::ValuesIn(rules),
                         [](const testing::TestParamInfo<rule>& i) {
                             return std::string(i.param.name);
                         });

TEST(IndexedHeapMisuseRun, CallsWithinThePreconditionsPass) {
    const result got = run_args({HEAP_MISUSE, "proper"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
}

} // namespace
} // namespace mst::test::misuse
