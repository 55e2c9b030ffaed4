// SPDX-License-Identifier: MIT
#include "edge_sink.h"

#include "memory.h"

refusal edge_sink::nodes(std::int32_t n) {
    size_line = true;
    claimed_nodes = n;
    if (!keep.every_node || keep.node_bytes == 0) return {};
    // Widened before the + 1 and the product, so neither is done in 32 bits.
    if (memory::fits((static_cast<std::uint64_t>(n) + 1) * keep.node_bytes)) return {};
    return no_memory_for(wanted::item::node_count, n);
}

bool edge_sink::grow() {
    if (!block.fit((static_cast<std::size_t>(count) + 1) * sizeof(edge))) return false;
    at = static_cast<edge*>(block.data());
    // Counts what the block really holds, so add() returns here only once that is full.
    cap = static_cast<std::int64_t>(block.size() / sizeof(edge));
    return true;
}
