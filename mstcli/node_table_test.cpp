// SPDX-License-Identifier: MIT
#include "node_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graf.h"
#include "pair_table.h"
#include "prim.h"
#include "row.h"
#include "run.h"
#include "unbounded_test.h"

using namespace mst::test;

namespace {

// The fixed tables' run, as mstcli runs it without --unbounded: heap items,
// keys, heap slots, in-tree flags, parents.
std::int32_t items[graf::max_nodes + 1], keys[graf::max_nodes + 1], slots[graf::max_nodes + 1],
    in_tree[graf::max_nodes + 1], parents[graf::max_nodes + 1];

// A graph file read by both stores.
struct stores {
    tempdir dir;
    std::string path;
    std::unique_ptr<graf> fixed;
    std::unique_ptr<pair_table> sized;

    explicit stores(const std::string& text)
        : path(dir.write("g.txt", text)), fixed(std::make_unique<graf>(path.c_str())),
          sized(std::make_unique<pair_table>(path.c_str())) {
        fixed->wczytaj_z_pliku();
        sized->wczytaj_z_pliku();
    }
};

// ---------------------------------------------------------------------------
// The tables sized from the graph run the tree as the fixed ones do: every
// node joins at the same key, in the same order, from the same parent.

struct run_case : row {
    std::string text; // a graph file; empty: seeded random graphs
    std::int32_t start_key;
};

class NodeTableRun : public testing::TestWithParam<run_case> {};

TEST_P(NodeTableRun, GrowsTheTreeTheFixedTablesGrow) {
    const run_case& c = GetParam();
    std::mt19937 rng(5);
    const int graphs = c.text.empty() ? 40 : 1;
    for (int s = 0; s < graphs; ++s) {
        const int n = s % 10 == 9 ? 9999 : 1 + static_cast<int>(rng() % 300);
        stores g(c.text.empty() ? random_graph(rng, n, static_cast<int>(rng() % (3 * n + 1)))
                                : c.text);
        ASSERT_FALSE(g.fixed->error());
        ASSERT_FALSE(g.sized->error());
        SCOPED_TRACE("graph " + std::to_string(s) + ", " + std::to_string(g.sized->n) + " nodes");
        prim::fixed_heap<items, keys, slots, in_tree> h;
        prim::parents fixed_run(parents, g.fixed->n);
        prim::grow(*g.fixed, h, c.start_key, fixed_run);
        for (const bool record : {false, true}) {
            node_table t;
            ASSERT_TRUE(t.init(*g.sized, record));
            if (record) {
                prim::parents vis(t.parents_table(), g.sized->n);
                t.run(c.start_key, vis);
            } else {
                prim::plain vis;
                t.run(c.start_key, vis);
            }
            const std::int32_t nodes = g.sized->n > 0 ? g.sized->n : 0;
            std::int32_t wrong = 0;
            for (std::int32_t v = 1; v <= nodes; ++v)
                if (t.keys()[v] != keys[v] || t.left()[v] != items[v] ||
                    (record && t.parents()[v] != parents[v]))
                    ++wrong;
            EXPECT_EQ(wrong, 0) << (record ? "with parents" : "without parents");
        }
    }
}

// clang-format off
const run_case run_cases[] = {
    {{"random_graphs"}, "", 1000},
    {{"random_graphs_largest_start_key"}, "", INT32_MAX},
    {{"random_graphs_least_start_key"}, "", INT32_MIN},
    {{"triangle"}, triangle, 1000},
    {{"no_nodes"}, "0", 1000},
    {{"negative_node_count"}, "-3", 1000},
    {{"one_node_with_pairs_to_itself"}, "1 2 1 -5 1 7", 1000},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Graphs, NodeTableRun, testing::ValuesIn(run_cases), row_name());

// ---------------------------------------------------------------------------
// The tables are asked for at once, each for every node, and when one
// cannot be had the run is refused for the graph's nodes.

// `many` nodes, each with its one pair to the next. Tables of `many` entries
// would end on a page boundary: the entry of slot 0, which no node uses,
// takes a page more.
constexpr std::int32_t many = 20480;

std::string chain() {
    std::string text = std::to_string(many) + "\n";
    for (std::int32_t i = 1; i <= many; ++i) text += "1 " + std::to_string(i % many + 1) + " 3\n";
    return text;
}

TEST(NodeTableInit, AsksOnceForEachTableWholeForEveryNode) {
    const stores g(chain());
    ASSERT_FALSE(g.sized->error());
    for (const bool record : {false, true}) {
        watch w;
        node_table t;
        ASSERT_TRUE(t.init(*g.sized, record));
        // (many + 1) keys and slots of 8 bytes, heap items with their keys
        // of 8, parents of 4, each in whole pages; the tables of the result
        // take no memory of their own.
        std::vector<std::vector<std::size_t>> want = {{167936}, {167936}};
        if (record) want.push_back({86016});
        EXPECT_EQ(w.by_block(), want) << (record ? "with parents" : "without parents");
    }
}

struct init_case : row {
    bool parents;
    std::size_t fails; // the request that fails, and every one after it
};

class NodeTableInitFails : public testing::TestWithParam<init_case> {};

TEST_P(NodeTableInitFails, RefusesForTheGraphsNodes) {
    const init_case& c = GetParam();
    const stores g(chain());
    ASSERT_FALSE(g.sized->error());
    watch w(fail_from(c.fails));
    node_table t;
    EXPECT_FALSE(t.init(*g.sized, c.parents));
    EXPECT_EQ(said(t.why()), ": not enough memory for 20480 nodes");
    EXPECT_EQ(w.seen().size(), c.fails) << "asked on after a table was refused";
}

// clang-format off
const init_case init_cases[] = {
    {{"keys_and_slots"}, false, 1},
    {{"heap_items"}, false, 2},
    {{"keys_and_slots_with_parents"}, true, 1},
    {{"heap_items_with_parents"}, true, 2},
    {{"parents"}, true, 3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tables, NodeTableInitFails, testing::ValuesIn(init_cases), row_name());

} // namespace
