// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>

class graf;
class pair_table;
namespace steps {
class record;
}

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

// --dot=steps: a picture as dot() draws one for each step r recorded, one
// graph after another: the start, then one after each node left the heap,
// the last the finished tree. Every picture holds the same nodes and edges
// in the same order, drawn in the order and directions of the finished
// tree, with nodes of one fixed size and captions padded to one width, so
// that Graphviz lays every one out alike; only colours, styles and labels
// change. A waiting node's label holds its key ("ID\nKEY from FROM", its
// key alone when no pair set it, "-" when unset), a node in the tree its
// turn as in dot(); the caption the step, the heap as --trace=heap writes
// it, and the sum of the keys taken so far, then dot()'s legend and the
// marks these pictures add. False when the memory for them cannot be had
// (the pairs' list is had before anything is written; a picture's few
// strings after that).
// REQUIRES: r recorded the run that left key and parent, over g's nodes.
bool steps(std::FILE* out, const graf& g, const steps::record& r, const std::int32_t* key,
           const std::int32_t* parent, std::int32_t start_key, bool forest = false);

// The same for the store of --unbounded and of the formats of edges.
bool steps(std::FILE* out, const pair_table& g, const steps::record& r, const std::int32_t* key,
           const std::int32_t* parent, std::int32_t start_key, bool forest = false);

} // namespace tree_out
