// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// What a graph store noticed in a file that it read: likely mistakes that
// do not stop the run, for the notes on standard error. Places are 1-based
// line and column; 0 where there is nothing, or the place is not known.
struct remarks {
    // A DIMACS file's problem line claimed `claimed` arcs, and the file held
    // `arcs` (claimed is -1 for any other file).
    std::int64_t claimed = -1, arcs = 0;
    // The first byte of text after the last node's block.
    long long trail_line = 0, trail_col = 0;
    // mstcli: the node count as read, when it was 0 or less, so that the note
    // on the text after it can say that the graph was empty.
    bool empty_count = false;
    std::int64_t count = 0;
    // Pairs listed under one end only (see oneway.h), and the place of the
    // first one's target; `some` when there are some but the memory to count
    // them could not be had.
    static constexpr std::int64_t some = -1;
    std::int64_t one_way = 0;
    long long one_way_line = 0, one_way_col = 0;
};
