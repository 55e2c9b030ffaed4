// SPDX-License-Identifier: MIT
// mstlist runs that need POSIX: named pipes, devices and symbolic links as
// DROZ1.DAT, and an unprivileged user through setpriv.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "graph_programs.h"
#include "row.h"
#include "run.h"
#include "unprivileged.h"

using namespace mst::test;

namespace {

// What DROZ1.DAT is. A named pipe is never written to: a program that opened
// it for writing would be a writer itself and wait for the end forever.
enum class entry { fifo, link_to_fifo, link_to_device };

struct special_case : row {
    entry kind;
    std::string err;
};

class MstlistSpecial : public testing::TestWithParam<special_case> {};

TEST_P(MstlistSpecial, NotARegularFileIsRefused) {
    const special_case& c = GetParam();
    tempdir dir;
    const std::string path = dir.path() + "/DROZ1.DAT";
    switch (c.kind) {
    case entry::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case entry::link_to_fifo:
        ASSERT_EQ(::mkfifo((dir.path() + "/pipe").c_str(), 0644), 0);
        std::filesystem::create_symlink("pipe", path);
        break;
    case entry::link_to_device: std::filesystem::create_symlink("/dev/null", path); break;
    }
    launch l;
    l.limit = std::chrono::seconds(20);
    result r = run_mstlist(dir, l);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 2);
}

// clang-format off
const special_case special_cases[] = {
    {{"named_pipe"}, entry::fifo, "mstlist: DROZ1.DAT: Not a regular file (a named pipe)\n"},
    {{"link_to_a_named_pipe"}, entry::link_to_fifo,
     "mstlist: DROZ1.DAT: Not a regular file (a named pipe)\n"},
    {{"link_to_a_device"}, entry::link_to_device,
     "mstlist: DROZ1.DAT: Not a regular file (a character device)\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mstlist, MstlistSpecial, testing::ValuesIn(special_cases), row_name());

// The file is opened for reading and writing, so one that may only be read
// is refused. Root ignores permission bits: run as nobody then.
TEST(Mstlist, ReadOnlyFileIsRefused) {
    const std::string file = "1 0\n";
    tempdir dir;
    std::string path = dir.write("DROZ1.DAT", file);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    launch l;
    l.argv = {MSTLIST};
    l.dir = dir.path();
    unprivileged(l, dir);
    if (l.prefix.empty() && ::access(path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write a file of mode 0444";
    result r = run(l);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mstlist: DROZ1.DAT: Permission denied\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(slurp(path), file);
}

// Only what DROZ1.DAT finally names must be a stored file: a link to one is
// read through.
TEST(Mstlist, LinkToAStoredFileIsRead) {
    const std::string file = "2\n1 2 4\n1 1 4\n";
    tempdir dir;
    const std::string target = dir.write("graph", file);
    std::filesystem::create_symlink("graph", dir.path() + "/DROZ1.DAT");
    result r = run_mstlist(dir);
    EXPECT_EQ(r.out, "Nodes: 2\n1\t->\t2\t(4)\n\n2\t->\t1\t(4)\n\n"
                     "Suma wag sciezek wchodzacych w sk\xb3"
                     "ad drzewa wynosi: 4\nPress any key to continue . . . \n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(target), file);
}

} // namespace
