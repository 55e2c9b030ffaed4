// SPDX-License-Identifier: MIT
// The budget as a Linux memory cgroup sets it (memory/memory_linux.cpp),
// met by the --unbounded tables.
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "edge_read.h"
#include "memory.h"
#include "node_table.h"
#include "pair_table.h"
#include "run.h"
#include "unbounded_test.h"

using namespace mst::test;

namespace {

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

// A memory cgroup that leaves 8 MiB: a DIMACS claim of a million nodes,
// for a run that names them (40 MB), is refused as it is read, before any
// block past 1 MiB is asked for.
TEST(MemoryLinuxCgroup, RefusesAClaimPastWhatItLeaves) {
    tempdir root;
    std::filesystem::create_directories(root.path() + "/proc/self");
    std::filesystem::create_directories(root.path() + "/sys/fs/cgroup/memory/job");
    root.write("proc/self/cgroup", "4:memory:/job\n");
    root.write("sys/fs/cgroup/memory/job/memory.limit_in_bytes", "25165824\n");
    root.write("sys/fs/cgroup/memory/job/memory.usage_in_bytes", "16777216\n");
    memory::set_budget_for_tests(memory::from_system(root.path().c_str()));
    tempdir dir;
    const std::string path = dir.write("g.gr", "p sp 1000000 0\n");
    {
        watch w;
        pair_table g(path.c_str());
        g.read_edges(reader("dimacs"),
                     {true, pair_table::node_bytes + node_table::node_bytes(true, true)});
        EXPECT_EQ(said(g.error()), ": not enough memory for 1000000 nodes");
        for (const request& r : w.seen()) EXPECT_LE(r.bytes, mib) << "a request of " << r.bytes;
    }
    memory::reset_for_tests();
}

} // namespace
