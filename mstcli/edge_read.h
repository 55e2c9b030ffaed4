// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "edge_sink.h"

// The rules of the three formats that list edges, written once: each line
// of the file read through intreader's words and lines, every refusal at
// its place, every weight a 32-bit integer, each edge handed to the store's
// edge_sink (pair_table::read_edges() says what the store makes of them).
// `edges` takes as nodes the ids that appear (0 to 2147483647), `dimacs`
// and `mtx` the ids 1..N of their size lines, listed or not.

// The formats that mstcli reads (--format), one row each, in the order
// --help lists them; the first is the default. A format is its row here,
// its reader (edge_read.cpp) and the words of its refusals (message/): the
// driver, --help and the fuzz target take the list from input_formats();
// the completion and the manual page are written by hand and held against
// it by format_table_test.
struct input_format {
    // As --format takes it, and the completion offers it.
    std::string_view name;
    // Null: the graph data file (graph_read.h), which each store reads
    // itself; else read into pair_table through an edge_sink.
    edge_reader read = nullptr;
    // What --help says of it, in parentheses after its name.
    std::string_view help;
    // Read into the tables of --unbounded and as with --forest: no start
    // key, a node that no pair reaches begins another tree.
    // Set wherever read is: the fixed tables read only the graph data file.
    bool forest = false;
    // Other names --format takes; file-name endings that suggest it; a test
    // of a file's first line (null: none). Not yet used.
    std::span<const std::string_view> aliases = {};
    std::span<const std::string_view> endings = {};
    bool (*first_line)(std::string_view line) = nullptr;
};

// Every format, the default first.
std::span<const input_format> input_formats();

// The format that `name` names, as --format takes it (its name or an
// alias, in that case); null for none.
const input_format* format_named(std::string_view name);
