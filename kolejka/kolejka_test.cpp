// SPDX-License-Identifier: MIT
#include "kolejka.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "kolejka_probe.h"
#include "row.h"

using namespace mst::test;

namespace {

// Checked at compile time: if the queue became copyable, this file would stop building.
static_assert(!std::is_copy_constructible_v<kolejka>);
static_assert(!std::is_copy_assignable_v<kolejka>);

// What print() writes to standard output.
std::string printed(const kolejka& q) {
    // The capture takes all of standard output until GetCapturedStdout() ends it, so nothing else
    // may print in between. Googletest allows one such capture at a time.
    testing::internal::CaptureStdout();
    q.print();
    return testing::internal::GetCapturedStdout();
}

// Operations in a line: "+N" pushes N, "-" pops.
void apply(kolejka& q, const std::string& ops) {
    std::istringstream in(ops);
    // Splitting at white space makes an empty string no operations at all. Only a lone "-" pops;
    // for a push the first character is dropped and the rest parsed, so "+-7" pushes -7.
    for (std::string op; in >> op;) {
        if (op == "-")
            q.pop();
        else
            q.push(static_cast<std::int32_t>(std::stol(op.substr(1))));
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // caller has to look for the failure itself.
        ASSERT_TRUE(q.valid()) << "after " << op;
    }
}

struct sequence_case : row {
    std::int32_t size;
    const char* ops;
    // In index order, not queue order: {6, 99, 3, 4, 5} with head 2 and tail 1 holds 3, 4, 5, 6,
    // and the 99 is a slot already popped.
    std::vector<std::int32_t> slots;
    std::int32_t head, tail;
    // Both are true only for the one-slot ring, whose capacity of size - 1 is zero.
    bool full, empty;
    const char* line;
};

// clang-format off
const sequence_case sequences[] = {
    {{"one_slot_ignores_everything"}, 1, "+1 - +2 +3 -", {0}, 0, 0, true, true, "| 0 | \n"},
    {{"fresh"}, 5, "", {0, 0, 0, 0, 0}, 0, 0, false, true, "| 0 | 0 | 0 | 0 | 0 | \n"},
    {{"pop_from_fresh_ignored"}, 5, "-", {0, 0, 0, 0, 0}, 0, 0, false, true,
     "| 0 | 0 | 0 | 0 | 0 | \n"},
    {{"demo_five_and_six_ignored"}, 5, "+1 +2 +3 +4 +5 +6", {1, 2, 3, 4, 0}, 0, 4, true, false,
     "| 1 | 2 | 3 | 4 | 0 | \n"},
    {{"pops_leave_taken_marker"}, 5, "+1 +2 +3 - -", {99, 99, 3, 0, 0}, 2, 3, false, false,
     "| 99 | 99 | 3 | 0 | 0 | \n"},
    {{"tail_wraps_to_front"}, 5, "+1 +2 +3 - - +4 +5 +6", {6, 99, 3, 4, 5}, 2, 1, true, false,
     "| 6 | 99 | 3 | 4 | 5 | \n"},
    {{"push_after_wrap_full_ignored"}, 5, "+1 +2 +3 - - +4 +5 +6 +7", {6, 99, 3, 4, 5}, 2, 1,
     true, false, "| 6 | 99 | 3 | 4 | 5 | \n"},
    {{"pops_to_empty_after_wrap"}, 5, "+1 +2 +3 - - +4 +5 +6 - - - -", {99, 99, 99, 99, 99}, 1,
     1, false, true, "| 99 | 99 | 99 | 99 | 99 | \n"},
    {{"fifth_pop_ignored"}, 5, "+1 +2 +3 - - +4 +5 +6 - - - - -", {99, 99, 99, 99, 99}, 1, 1,
     false, true, "| 99 | 99 | 99 | 99 | 99 | \n"},
    {{"tail_at_last_slot_not_full"}, 5, "+1 - +2 +3 +4", {99, 2, 3, 4, 0}, 1, 4, false, false,
     "| 99 | 2 | 3 | 4 | 0 | \n"},
    {{"two_slots_both_indices_wrap"}, 2, "+5 +6 - +7 - +8", {8, 99}, 0, 1, true, false,
     "| 8 | 99 | \n"},
    {{"negatives_print_minus"}, 3, "+-7 +-2147483648 +9", {-7, std::numeric_limits<std::int32_t>::min(), 0},
     0, 2, true, false, "| -7 | -2147483648 | 0 | \n"},
    {{"pushed_0_and_99_look_free"}, 4, "+0 +99 +2147483647", {0, 99, 2147483647, 0}, 0, 3, true,
     false, "| 0 | 99 | 2147483647 | 0 | \n"},
};
// clang-format on

class KolejkaSequence : public testing::TestWithParam<sequence_case> {};

TEST_P(KolejkaSequence, SlotsIndicesAndLine) {
    const sequence_case& c = GetParam();
    kolejka q(c.size);
    apply(q, c.ops);
    // Stops here when apply() failed part way, since the expected state describes the whole
    // sequence.
    if (HasFatalFailure()) return;

    EXPECT_EQ(kolejka_probe::slots(q), c.slots);
    EXPECT_EQ(kolejka_probe::head(q), c.head);
    EXPECT_EQ(kolejka_probe::tail(q), c.tail);
    EXPECT_EQ(q.empty(), c.empty);
    EXPECT_EQ(q.full(), c.full);
    // full() steps tail around the ring and must put it back, wrap included.
    EXPECT_EQ(kolejka_probe::tail(q), c.tail);
    EXPECT_EQ(kolejka_probe::head(q), c.head);
    EXPECT_EQ(printed(q), c.line);
    // Neither the questions nor the printing changed anything.
    EXPECT_EQ(kolejka_probe::slots(q), c.slots);
    EXPECT_TRUE(q.valid());
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaSequence, testing::ValuesIn(sequences), row_name());

// The held values, read from head to tail around the ring, against a plain
// bounded queue over seeded random pushes and pops.
TEST(KolejkaModel, MatchesBoundedQueue) {
    // The fixed seed gives the same operations on every run, so a failing size and step can be
    // reproduced.
    std::mt19937 rng(20240611);
    // Size 1 is the degenerate ring: the model never takes a value, and the queue must report
    // empty and full at once.
    for (std::int32_t size = 1; size <= 7; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        kolejka q(size);
        std::deque<std::int32_t> model;
        for (int step = 0; step < 400; ++step) {
            if (rng() % 2 == 0) {
                auto v = static_cast<std::int32_t>(rng());
                q.push(v);
                // The model drops a push at size - 1 values, as the ring must with its one slot
                // kept free: five slots hold four values.
                if (static_cast<std::int32_t>(model.size()) < size - 1) model.push_back(v);
            } else {
                q.pop();
                // pop_front() on an empty deque is undefined, so the model skips what the ring has
                // to ignore.
                if (!model.empty()) model.pop_front();
            }
            ASSERT_TRUE(q.valid()) << "step " << step;
            ASSERT_EQ(q.empty(), model.empty()) << "step " << step;
            ASSERT_EQ(q.full(), static_cast<std::int32_t>(model.size()) == size - 1)
                << "step " << step;
            std::vector<std::int32_t> slots = kolejka_probe::slots(q);
            std::deque<std::int32_t> held;
            // Stops on reaching tail, so head 2 and tail 1 in five slots visit 2, 3, 4, 0. Equal
            // indices visit nothing, which is why a full ring may not let tail catch up with head.
            for (std::int32_t i = kolejka_probe::head(q); i != kolejka_probe::tail(q);
                 i = (i + 1) % size)
                held.push_back(slots[static_cast<std::size_t>(i)]);
            // Compares values and their order; slots outside the held range are not looked at
            // here.
            ASSERT_EQ(held, model) << "step " << step;
        }
    }
}

class KolejkaRefused : public testing::TestWithParam<std::int32_t> {};

TEST_P(KolejkaRefused, SlotCountBelowOne) {
    try {
        kolejka q(GetParam());
        // Reached only if the constructor returned instead of throwing.
        FAIL() << "a ring of " << GetParam() << " slots was built";
    } catch (const std::invalid_argument& e) {
        // Only this part of the message is fixed; the rest may be reworded without breaking the
        // test.
        EXPECT_NE(std::string(e.what()).find("at least 1 slot"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Kolejka, KolejkaRefused,
                         testing::Values(0, -1, std::numeric_limits<std::int32_t>::min()),
                         [](const testing::TestParamInfo<std::int32_t>& i) {
                             // Test names may not contain a minus sign, so the values are spelled
                             // out. A value added to the list needs its own branch, or it would
                             // repeat the name int32_min.
                             return i.param == 0    ? std::string("zero")
                                    : i.param == -1 ? std::string("minus_one")
                                                    : std::string("int32_min");
                         });

} // namespace
