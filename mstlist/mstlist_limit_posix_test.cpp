// SPDX-License-Identifier: MIT
// mstlist under a limit on its address space (sh's ulimit -v): memory that
// cannot be had is refused in one line, never by an abort or a signal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run.h"

using namespace mst::test;

namespace {

const std::string prog = MSTLIST;

// mstlist with its arguments in dir, its address space limited to kib KiB.
result limited(int kib, const std::vector<std::string>& args, const std::string& dir) {
    launch l;
    l.prefix = {"/bin/sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\""};
    l.argv = {prog};
    l.argv.insert(l.argv.end(), args.begin(), args.end());
    l.dir = dir;
    return run(l);
}

// From the least limit at which the program starts at all (its --version
// answers; below that the C and C++ runtimes fail before main, which no
// program can help) up to one at which it lists the whole file, every run
// either lists it or refuses it for memory. malloc grows the heap well
// ahead of a request, so the first allocation, the reader's buffer, is the
// one that meets the limit here; graph_test.cpp makes each fail in turn.
TEST(MstlistLimit, ShortageIsOneLine) {
    tempdir dir;
    std::string file = "1000\n";
    for (int i = 1; i <= 1000; ++i) file += "1 " + std::to_string(i % 1000 + 1) + " 5\n";
    dir.write("DROZ1.DAT", file);
    const result full = run_args({prog}, dir.path());
    ASSERT_EQ(full.status, 0) << full.err;

    int kib = 512;
    while (limited(kib, {"--version"}, dir.path()).status != 0) {
        kib += 64;
        ASSERT_LT(kib, 65536) << "mstlist --version never ran";
    }
    int refused = 0;
    for (;; kib += 8) {
        ASSERT_LT(kib, 65536) << "mstlist never had the memory it needs";
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        const result r = limited(kib, {}, dir.path());
        if (r.status == 0) {
            EXPECT_EQ(r.out, full.out);
            EXPECT_EQ(r.err, full.err);
            break;
        }
        EXPECT_EQ(r.err, "mstlist: DROZ1.DAT: not enough memory to read it\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 2);
        ++refused;
    }
    EXPECT_GT(refused, 0) << "no limit was short of what reading the file takes";
}

} // namespace
