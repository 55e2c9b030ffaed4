// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>

class graf;
class pair_table;

// What mstcli shows of a finished run besides its total: the tree's edges
// (--edges), or the whole graph with the tree drawn in (--dot).
//
// Both read the driver's tables after the tree loop has emptied the heap:
//   left[1..n]   the nodes in the reverse of the order they left the heap
//                (the heap leaves every removed node just past its end), so
//                left[n] is node 1;
//   key[v]       the key with which node v left the heap;
//   parent[v]    the node whose pair last lowered v's key, 0 when no pair
//                did (node 1, and every node that kept the start key).
// A run without a start key (forest) grew a spanning forest: a node that no
// pair lowered is the first of another tree, and its key is 0.
// Nodes are written by their ids: ids[v] for node v (the store's ids()),
// or v itself when there are none.
// Both write with stdio and flush; the caller checks the stream.
namespace tree_out {

// One line per node after node 1, in the order the nodes left the heap:
// "PARENT\tNODE\tWEIGHT", or "-\tNODE\tWEIGHT" for a node no pair lowered
// (none of those in a forest: only the edges). The weights add up to the
// total less node 1's key of 0.
// n below 1 is the empty graph: nothing but the flush.
// REQUIRES: the tables as above for nodes 1..n.
void edges(std::FILE* out, std::int32_t n, const std::int32_t* left, const std::int32_t* key,
           const std::int32_t* parent, const std::int32_t* ids = nullptr, bool forest = false);

// The graph in Graphviz's DOT language: every node, every pair as an edge
// (two pairs that list one edge under both ends, same weight, drawn once
// without arrows; any other pair as an arrow from its node), the tree's
// edges bold, node 1 and the nodes that kept start_key marked (in a forest,
// the first node of each later tree), the total as the graph's label, and
// under it, when there is a node, a legend of these marks. Every node is
// labelled with its id and its turn, "ID\n#K" for the K-th node to leave
// the heap (left as for edges()).
// False, with nothing written, when the memory to sort the pairs cannot be
// had.
// REQUIRES: g read successfully; key and parent as above for its nodes.
bool dot(std::FILE* out, const graf& g, const std::int32_t* left, const std::int32_t* key,
         const std::int32_t* parent, std::int64_t total, std::int32_t start_key,
         bool forest = false);

// The same for the store of --unbounded and of the formats of edges.
bool dot(std::FILE* out, const pair_table& g, const std::int32_t* left, const std::int32_t* key,
         const std::int32_t* parent, std::int64_t total, std::int32_t start_key,
         bool forest = false);

} // namespace tree_out
