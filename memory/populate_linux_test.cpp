// SPDX-License-Identifier: MIT
// populate() on Linux has the pages: mincore() finds them in memory before
// any is written, and writing them then faults none in.
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "memory.h"
#include "row.h"

using namespace mst::test;

namespace {

const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
constexpr std::size_t pages = 8;

// Fresh anonymous pages, none in memory yet, in small pages only, so that
// each is had or faulted on its own.
class fresh {
public:
    fresh() {
        at = static_cast<char*>(::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (at == MAP_FAILED) at = nullptr;
        if (at != nullptr) ::madvise(at, pages * page, MADV_NOHUGEPAGE);
    }
    ~fresh() {
        if (at != nullptr) ::munmap(at, pages * page);
    }
    fresh(const fresh&) = delete;
    fresh& operator=(const fresh&) = delete;

    // One character a page: '1' where mincore() finds it in memory.
    std::string resident() const {
        std::vector<unsigned char> in(pages);
        if (::mincore(at, pages * page, in.data()) != 0) return "mincore failed";
        std::string s;
        for (const unsigned char c : in) s += (c & 1) ? '1' : '0';
        return s;
    }

    char* at;
};

// Whether this kernel knows the request (Linux 5.14 and later).
bool kernel_populates() {
    fresh probe;
    return probe.at != nullptr &&
           (::madvise(probe.at, page, MADV_POPULATE_WRITE) == 0 || errno != EINVAL);
}

long minor_faults() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct range_case : row {
    std::size_t from; // bytes from the first page's start
    std::size_t bytes;
    std::string had; // the pages in memory after it, one character each
};

class MemoryPopulateLinux : public testing::TestWithParam<range_case> {};

// The whole pages of the range, and only those: a page that the range
// covers in part is left to its first write.
TEST_P(MemoryPopulateLinux, HasTheWholePagesOfTheRange) {
    if (!kernel_populates()) GTEST_SKIP() << "the kernel has no MADV_POPULATE_WRITE";
    const range_case& c = GetParam();
    fresh m;
    ASSERT_NE(m.at, nullptr);
    ASSERT_EQ(m.resident(), "00000000");
    memory::populate(m.at + c.from, c.bytes);
    EXPECT_EQ(m.resident(), c.had);
}

// clang-format off
const range_case range_cases[] = {
    {{"all_pages"}, 0, 8 * page, "11111111"},
    {{"a_part_of_the_first_page_left"}, 1, 8 * page - 1, "01111111"},
    {{"a_part_of_the_last_page_left"}, 0, 8 * page - 1, "11111110"},
    {{"whole_pages_inside"}, page + 5, 4 * page, "00111000"},
    {{"inside_one_page"}, page + 1, 10, "00000000"},
    {{"nothing"}, 0, 0, "00000000"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ranges, MemoryPopulateLinux, testing::ValuesIn(range_cases), row_name());

// Writing pages that populate() had takes no page fault of their own;
// writing as many fresh ones takes one each, so the count would show a
// fault. Under the sanitizers the first check of the pages may fault in
// their shadow (an eighth of their size, on at most two pages of its own).
TEST(MemoryPopulateLinuxFaults, WritingHadPagesFaultsNone) {
    if (!kernel_populates()) GTEST_SKIP() << "the kernel has no MADV_POPULATE_WRITE";
    fresh had, not_had;
    ASSERT_NE(had.at, nullptr);
    ASSERT_NE(not_had.at, nullptr);
    memory::populate(had.at, pages * page);
    const long before = minor_faults();
    for (std::size_t j = 0; j < pages * page; j += page) had.at[j] = 1;
    const long after_had = minor_faults();
    for (std::size_t j = 0; j < pages * page; j += page) not_had.at[j] = 1;
    const long after_fresh = minor_faults();
    EXPECT_LE(after_had - before, static_cast<long>(pages / 4));
    EXPECT_GE(after_fresh - after_had, static_cast<long>(pages));
}

} // namespace
