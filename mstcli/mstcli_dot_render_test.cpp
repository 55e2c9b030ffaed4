// SPDX-License-Identifier: MIT
// Graphviz's dot draws whatever mstcli --dot prints for every sample graph,
// without a complaint.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run.h"

#if !defined(MSTCLI) || !defined(DOT)
#error "MSTCLI and DOT must name the built program and Graphviz's dot"
#endif

using namespace mst::test;

namespace {

// Every graph file of the sample folder (the pictures made from them aside),
// and one graph with what the samples lack: arrows, loops, a node at the
// start key and a pair listed twice.
std::vector<std::string> graphs() {
    std::vector<std::string> paths;
    for (const auto& f : std::filesystem::directory_iterator(EXAMPLES))
        if (f.is_regular_file() && f.path().extension() != ".svg")
            paths.push_back(f.path().string());
    std::sort(paths.begin(), paths.end());
    paths.push_back("4\n3 2 5 2 5 3 5\n1 1 5\n2 3 1 3 7\n1 2 3\n");
    return paths;
}

class DotRender : public ::testing::TestWithParam<std::string> {};

TEST_P(DotRender, DotDrawsTheGraph) {
    tempdir dir;
    const std::string& p = GetParam();
    const std::string graph = p.find('\n') == std::string::npos ? p : dir.write("g.txt", p);
    // The samples in other formats say which by their extension.
    const std::string ext = std::filesystem::path(graph).extension().string();
    const std::string format = ext == ".edgelist" ? "edges"
                               : ext == ".gr"     ? "dimacs"
                               : ext == ".mtx"    ? "mtx"
                                                  : "adjacency";
    launch mstcli;
    mstcli.argv = {MSTCLI, "--dot", "--format=" + format, graph};
    const result text = run(mstcli);
    ASSERT_EQ(text.status, 0) << text.err;

    launch dot;
    dot.argv = {DOT, "-Tsvg"};
    dot.input = dir.write("g.dot", text.out);
    const result svg = run(dot);
    EXPECT_EQ(svg.err, "");
    EXPECT_EQ(svg.status, 0);
    EXPECT_NE(svg.out.find("<svg"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, DotRender, ::testing::ValuesIn(graphs()), [](const auto& row) {
    std::string name = row.param.find('\n') == std::string::npos
                           ? std::filesystem::path(row.param).filename().string()
                           : "arrows_and_loops";
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

} // namespace
