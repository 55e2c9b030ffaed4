// SPDX-License-Identifier: MIT
#pragma once
// What the tests of the shared command line share across their files.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "row.h"
#include "run.h"

namespace mst::test {

// Runs a program in a fresh folder holding the triangle twice, as g.txt for
// mstcli and as DROZ1.DAT for mstlist.
inline result run_in_folder(const std::string& program, const std::vector<std::string>& args,
                            sink output = sink::pipe) {
    tempdir dir;
    dir.write("g.txt", triangle);
    dir.write("DROZ1.DAT", triangle);
    launch l;
    l.argv = args;
    l.argv.insert(l.argv.begin(), program);
    l.dir = dir.path();
    l.output = output;
    return run(l);
}

struct write_case : row {
    std::string program;
    std::string title;
    std::vector<std::string> args;
};

class WriteError : public ::testing::TestWithParam<write_case> {};

} // namespace mst::test
