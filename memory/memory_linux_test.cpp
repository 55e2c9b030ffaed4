// SPDX-License-Identifier: MIT
// The budget as Linux reports it, read from a folder that stands in for
// /proc and /sys/fs/cgroup: the least of the memory available, the memory
// cgroups above the process (version 1 and 2) and its resource limits.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "memory.h"
#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

struct system_case : row {
    std::vector<std::pair<std::string, std::string>> files; // path, text
    std::uint64_t budget;
};

class MemoryLinux : public testing::TestWithParam<system_case> {};

TEST_P(MemoryLinux, TakesTheLeastItFinds) {
    const system_case& c = GetParam();
    tempdir root;
    for (const auto& [path, text] : c.files) {
        std::filesystem::create_directories(
            std::filesystem::path(root.path() + path).parent_path());
        root.write(path.substr(1), text);
    }
    tempdir empty;
    // The process's own resource limits are read from the system, whatever
    // the folder holds: an empty folder gives what they leave.
    const std::uint64_t limits = memory::from_system(empty.path().c_str());
    EXPECT_EQ(memory::from_system(root.path().c_str()), std::min(c.budget, limits));
}

const std::string meminfo =
    "MemTotal:       24683544 kB\nMemFree:          100000 kB\n"
    "MemAvailable:     40960 kB\nBuffers: 1 kB\nSwapCached: 0 kB\nSwapFree:         8192 kB\n";
const std::string v1 = "4:memory:/jobs/one\n3:cpu:/\n0::/\n";
const std::string v2 = "0::/jobs/one\n";
const std::string cg1 = "/sys/fs/cgroup/memory";

// clang-format off
const system_case system_cases[] = {
    {{"nothing_known_no_limit"}, {}, memory::unlimited},
    {{"available_and_swap"}, {{"/proc/meminfo", meminfo}}, 48 * mib},
    {{"no_available_line_no_figure"}, {{"/proc/meminfo", "MemTotal: 1000 kB\nSwapFree: 5 kB\n"}},
     memory::unlimited},
    {{"v1_limit_less_usage"},
     {{"/proc/self/cgroup", v1}, {cg1 + "/jobs/one/memory.limit_in_bytes", "33554432\n"},
      {cg1 + "/jobs/one/memory.usage_in_bytes", "8388608\n"}},
     24 * mib},
    {{"v1_a_parent_leaves_less"},
     {{"/proc/self/cgroup", v1},
      {cg1 + "/jobs/one/memory.limit_in_bytes", "9223372036854771712\n"},
      {cg1 + "/jobs/one/memory.usage_in_bytes", "8388608\n"},
      {cg1 + "/jobs/memory.limit_in_bytes", "20971520\n"},
      {cg1 + "/jobs/memory.usage_in_bytes", "16777216\n"}},
     4 * mib},
    {{"v1_usage_past_the_limit_leaves_nothing"},
     {{"/proc/self/cgroup", v1}, {cg1 + "/jobs/one/memory.limit_in_bytes", "1048576\n"},
      {cg1 + "/jobs/one/memory.usage_in_bytes", "2097152\n"}},
     0},
    // In a cgroup namespace the process's path is not under the mount,
    // whose own files are then the process's.
    {{"v1_namespace_root"},
     {{"/proc/self/cgroup", v1}, {cg1 + "/memory.limit_in_bytes", "10485760\n"},
      {cg1 + "/memory.usage_in_bytes", "2097152\n"}},
     8 * mib},
    {{"v2_max_is_no_limit"},
     {{"/proc/self/cgroup", v2}, {"/sys/fs/cgroup/jobs/one/memory.max", "max\n"},
      {"/sys/fs/cgroup/jobs/one/memory.current", "1000\n"}},
     memory::unlimited},
    {{"v2_limit_above"},
     {{"/proc/self/cgroup", v2}, {"/sys/fs/cgroup/jobs/one/memory.max", "max\n"},
      {"/sys/fs/cgroup/jobs/memory.max", "67108864\n"},
      {"/sys/fs/cgroup/jobs/memory.current", "33554432\n"}},
     32 * mib},
    {{"v2_under_unified"},
     {{"/proc/self/cgroup", v2}, {"/sys/fs/cgroup/unified/jobs/one/memory.max", "16777216\n"},
      {"/sys/fs/cgroup/unified/jobs/one/memory.current", "4194304\n"}},
     12 * mib},
    {{"least_of_memory_and_cgroup"},
     {{"/proc/meminfo", meminfo}, {"/proc/self/cgroup", v1},
      {cg1 + "/jobs/one/memory.limit_in_bytes", "1073741824\n"},
      {cg1 + "/jobs/one/memory.usage_in_bytes", "0\n"}},
     48 * mib},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, MemoryLinux, testing::ValuesIn(system_cases), row_name());

// The address space limit, less what the process has mapped: with 256 MiB
// of address space reserved and the limit set 64 MiB above what is mapped,
// the budget is about 64 MiB, not the limit.
TEST(MemoryLinuxLimit, AddressSpaceLimitLessWhatIsMapped) {
    void* const reserved =
        ::mmap(nullptr, 256 * mib, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    const std::string status = slurp("/proc/self/status");
    const std::size_t at = status.find("VmSize:");
    ASSERT_NE(at, std::string::npos);
    const std::uint64_t mapped = std::stoull(status.substr(at + 7)) * 1024;
    rlimit low = old;
    low.rlim_cur = mapped + 64 * mib;
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < low.rlim_cur) GTEST_SKIP() << "limited";
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &low), 0);
    tempdir empty;
    const std::uint64_t got = memory::from_system(empty.path().c_str());
    ::setrlimit(RLIMIT_AS, &old);
    ::munmap(reserved, 256 * mib);
    // What the test's own allocations map or give back between the two
    // readings moves it a little.
    EXPECT_LE(got, 96 * mib);
    EXPECT_GE(got, 32 * mib);
}

} // namespace
