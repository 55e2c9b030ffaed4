// SPDX-License-Identifier: MIT
// Graphviz's dot draws whatever mstcli --dot prints for every sample graph,
// without a complaint; lays out every picture of mstcli --dot=steps alike;
// and draws the samples' pictures through examples/draw.sh.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(DOT)
#error "MSTCLI and DOT must name the built program and Graphviz's dot"
#endif

using namespace mst::test;

namespace {

// Every graph file of the sample folder (the pictures made from them and
// the script that draws them aside),
// and one graph with what the samples lack: arrows, loops, a node at the
// start key and a pair listed twice.
std::vector<std::string> graphs() {
    std::vector<std::string> paths;
    for (const auto& f : std::filesystem::directory_iterator(EXAMPLES))
        if (f.is_regular_file() && f.path().extension() != ".svg" &&
            f.path().extension() != ".png" && f.path().extension() != ".sh")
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

// ---------------------------------------------------------------------------
// --dot=steps: dot -Tplain gives every picture of a run the same graph line
// (its bounding box) and every node the same place and size.

struct layout_case : row {
    std::vector<std::string> options;
    std::string graph; // a sample's name, or a graph file's text
};

class StepsLayout : public ::testing::TestWithParam<layout_case> {};

TEST_P(StepsLayout, EveryPictureIsLaidOutAlike) {
    const layout_case& c = GetParam();
    tempdir dir;
    const std::string graph = c.graph.find('\n') == std::string::npos
                                  ? std::string(EXAMPLES) + "/" + c.graph
                                  : dir.write("g.txt", c.graph);
    launch mstcli;
    mstcli.argv = {MSTCLI, "--dot=steps"};
    mstcli.argv.insert(mstcli.argv.end(), c.options.begin(), c.options.end());
    mstcli.argv.push_back(graph);
    const result text = run(mstcli);
    ASSERT_EQ(text.status, 0) << text.err;

    launch dot;
    dot.argv = {DOT, "-Tplain"};
    dot.input = dir.write("steps.dot", text.out);
    const result plain = run(dot);
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Each picture: its graph line, then each node's name, place and size.
    std::vector<std::vector<std::string>> layouts;
    std::istringstream in(plain.out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        if (kind == "graph") {
            layouts.push_back({line});
        } else if (kind == "node" && !layouts.empty()) {
            std::string name, x, y, w, h;
            f >> name >> x >> y >> w >> h;
            std::string node = name;
            for (const std::string* field : {&x, &y, &w, &h}) node.append(" ").append(*field);
            layouts.back().push_back(node);
        }
    }
    ASSERT_GE(layouts.size(), 2U);
    for (std::size_t k = 1; k < layouts.size(); ++k)
        EXPECT_EQ(layouts[k], layouts[0]) << "picture " << k;
}

// clang-format off
const layout_case layout_cases[] = {
    {{"roads"}, {}, "roads.txt"},
    {{"roads_forest"}, {"--forest"}, "roads.txt"},
    {{"islands_forest"}, {"--forest"}, "islands.txt"},
    {{"roads_edge_list"}, {"--format=edges"}, "roads.edgelist"},
    {{"arrows_loops_and_ties"}, {}, "6\n3 2 4 3 4 4 4\n3 1 4 2 7 4 1\n2 1 4 5 3\n3 1 4 2 1 2 1\n2 3 2 5 1\n0\n"},
    // Labels of every width: keys of five digits and more beside #k.
    {{"wide_labels"}, {"--start-key", "-2147483648"}, "4\n2 2 123456 3 -99999\n1 1 123456\n2 1 -99999 4 7\n1 3 7\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Graphs, StepsLayout, ::testing::ValuesIn(layout_cases), row_name());

// examples/draw.sh makes the sample pictures the README shows (their bytes
// depend on Graphviz's version; that they are made is what is checked).
TEST(DrawScript, MakesThePictures) {
    tempdir dir;
    launch draw;
    draw.argv = {"/bin/bash", std::string(EXAMPLES) + "/draw.sh", MSTCLI, dir.path()};
    const result r = run(draw);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"roads.svg", "roads-step-2.png", "roads-step-6.png"}) {
        const std::string path = dir.path() + "/" + name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
        EXPECT_GT(std::filesystem::file_size(path), 100U) << name;
    }
}

} // namespace
