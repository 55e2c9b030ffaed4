// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pair_table.h"
#include "refusal.h"
#include "remarks.h"

// How the file named on mstcli's command line is written (--format).
enum class format : std::uint8_t {
    adjacency, // the graph data file (graph_read.h)
    edges,     // one edge per line: U V [W]
    dimacs,    // DIMACS shortest-path problems: c, p sp N M, a U V W
    mtx,       // Matrix Market coordinate matrices
};

// The format that `name` names, as --format takes it; false for none.
bool format_named(std::string_view name, format& f);

// The rules of the three formats that list edges, written once: each line
// of the file read through intreader's words and lines, every refusal at
// its place, every weight a 32-bit integer, each edge then made two pairs,
// one under each end (a pair to its own node once), in pair_table.
//
// Nodes are numbered 1..n in increasing id order, so Prim's loop starts at
// the smallest id and the nodes enter the heap in id order; a node's pairs
// lie in the order of the lines that name it, which each_pair() walks from
// the last to the first. `edges` takes as nodes the ids that appear (0 to
// 2147483647; g.ids() then names each node), `dimacs` and `mtx` the ids 1..N
// of their size lines (g.ids() is null: a node's number is its id).
//
// Memory grows with the edges and nodes, never with the largest id: the
// edges are kept as read (12 bytes each), then their ids are numbered
// through a table over the ids' span when that is no larger than twice
// the edges, else by sorting them. A count in the file is a claim, which
// no allocation follows, but for the N (or R) nodes of a size line: those
// nodes are the graph's, listed or not. Where the run does not name nodes
// (keep.every_node false) and they are more than twice the edges, only the
// nodes that edges name are kept, numbered as an edge list's are (in
// increasing id order, so that the run is the same), and the others are
// counted in g.unlisted(); else every node is kept, and with
// keep.node_bytes a claim past the memory budget is refused as soon as it
// is read, before any table is asked for.
namespace edge_read {

// Reads the file `name` ("-": standard input) in format f into g. Returns
// g.n (0 when the file is refused, err then saying why), and fills seen
// with the notes (the arc count of a DIMACS file).
// REQUIRES: f is not format::adjacency; g as constructed; err found
// nothing.
std::int32_t read(pair_table& g, format f, const std::string& name, refusal& err, remarks& seen,
                  node_claims keep);

} // namespace edge_read
