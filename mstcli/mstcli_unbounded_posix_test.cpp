// SPDX-License-Identifier: MIT
// mstcli --unbounded under a limit on its address space (sh's ulimit -v):
// a count in the file gets no memory it has not earned, and memory that
// cannot be had is refused in one line, never by a signal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

const std::string prog = MSTCLI;

// mstcli with its arguments, its address space limited to kib KiB.
result limited(int kib, const std::vector<std::string>& args) {
    launch l;
    l.prefix = {"sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\""};
    l.argv = {prog};
    l.argv.insert(l.argv.end(), args.begin(), args.end());
    return run(l);
}

// A file that claims a billion nodes and pairs ends at once: refused where
// it ends, within 16 MiB (the tables those counts ask for would take tens
// of gigabytes).
TEST(MstcliUnboundedLimit, ClaimsGetNoMemory) {
    tempdir dir;
    const std::string nodes = dir.write("nodes.txt", "1000000000\n0 0 0");
    const std::string pairs = dir.write("pairs.txt", "2\n1000000000 2 1 2");
    result r = limited(16384, {"--unbounded", nodes});
    EXPECT_EQ(r.err,
              "mstcli: " + nodes + ":2:6: expected an edge count for node 4, found end of file\n");
    EXPECT_EQ(r.status, 2);
    r = limited(16384, {"--unbounded", "--edges", pairs});
    EXPECT_EQ(r.err,
              "mstcli: " + pairs + ":2:17: expected a weight for node 1, found end of file\n");
    EXPECT_EQ(r.status, 2);
}

struct memory_case : row {
    std::string (*text)(); // made when the test runs, not at start-up
    std::vector<std::string> options;
    std::string said; // how the line ends
};

class MstcliOutOfMemory : public testing::TestWithParam<memory_case> {};

TEST_P(MstcliOutOfMemory, RefusesInOneLine) {
    const memory_case& c = GetParam();
    tempdir dir;
    const std::string file = dir.write("g.txt", c.text());
    std::vector<std::string> args = {"--unbounded"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(file);
    const result r = limited(8192, args);
    const std::string head = "mstcli: " + file + ": not enough memory for ";
    ASSERT_EQ(r.err.substr(0, head.size()), head) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.said.size()), c.said) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
}

// 1.5 million pairs under node 1: 12 MB of table, past the 8 MiB limit.
std::string many_pairs() {
    std::string s = "2\n1500000";
    s.reserve(7000000);
    for (int i = 0; i < 1500000; ++i) s += " 2 7";
    return s + "\n0\n";
}

// 600000 nodes without pairs: 2.4 MB of list ends, then 7.2 MB of node
// tables for the tree.
std::string many_nodes() {
    std::string s = "600000\n";
    s.reserve(1300000);
    for (int i = 0; i < 600000; ++i) s += "0\n";
    return s;
}

const memory_case memory_cases[] = {
    {{"pairs"}, many_pairs, {}, " pairs\n"},
    {{"nodes"}, many_nodes, {}, " nodes\n"},
    {{"nodes_for_the_tree"}, many_nodes, {"--edges"}, " nodes\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MstcliOutOfMemory, testing::ValuesIn(memory_cases), row_name());

} // namespace
