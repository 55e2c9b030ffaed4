// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a graph store wanted where it stopped reading. Both stores name what
// they want with these items, so that one fault reads the same in both
// programs; only `node` and `limit` differ between them.
struct wanted {
    enum class item : std::uint8_t {
        node_count,          // a node count
        node_count_at_most,  // a node count of at most LIMIT
        node_count_at_least, // a node count of LIMIT or more
        edge_count,          // an edge count for node NODE
        edge_count_room,     // an edge count of at most LIMIT for node NODE
                             // (room left in the table)
        target,              // a target in 1..LIMIT for node NODE
        weight,              // a weight for node NODE
        // The formats of edges (mstcli --format): words and lines.
        node_id,          // a node id in 0..2147483647
        node_id_in,       // a node id in 1..LIMIT
        edge_weight,      // a 32-bit integer weight
        line_end,         // the end of the line
        edge_limit,       // no more than LIMIT edges (the tables' limit)
        problem_line,     // DIMACS: the problem line 'p sp N M'
        problem_kind,     // DIMACS: 'sp' after 'p'
        arc_count,        // DIMACS: an arc count of 0 or more
        arc_line,         // DIMACS: an arc line 'a U V W'
        mtx_header,       // Matrix Market: the header line
        mtx_object,       // Matrix Market: 'matrix'
        mtx_format,       // Matrix Market: 'coordinate'
        mtx_field,        // Matrix Market: 'integer' or 'pattern'
        mtx_symmetry,     // Matrix Market: 'general' or 'symmetric'
        row_count,        // Matrix Market: a row count in 0..LIMIT
        column_count,     // Matrix Market: a column count of LIMIT
        entry_count,      // Matrix Market: an entry count of 0 or more
        entries_left,     // Matrix Market: NODE more entries of the LIMIT claimed
        file_end,         // Matrix Market: the end of the file after LIMIT entries
        node_count_drawn, // a node count of at most LIMIT, the most that
                          // mstcli --dot=steps draws
    };
    item what = item::node_count;
    std::int32_t node = 0; // file numbering
    std::int32_t limit = 0;
};

// Why a file was refused, as the reader saw it: it could not be opened, or
// what stood at line:col was not what the store wanted. Turned into text by
// message() alone.
struct refusal {
    enum class found : std::uint8_t {
        nothing,     // no refusal: the file was read
        no_open,     // the file could not be opened; `error` says why
        not_regular, // a file to be opened for writing is none; see `file`
        number,      // a number the reader took and the store refused
        end,         // the end of the file
        line_end,    // the end of a line, where a format's lines mean something
        junk,        // bytes that cannot start a number
        bom,         // a UTF-8 byte-order mark
        range,       // a number outside the 32-bit signed range
        too_long,    // a number of more than `longest` bytes
        fault,       // reading failed; `error` says why
        memory,      // the tables could not be had: `amount` nodes (want
                     // node_count) or pairs (want edge_count); amount 0:
                     // what reading the file takes at all
    };

    // Token bytes kept for the message: a token of up to `whole` bytes is
    // kept whole in `head`; a longer one keeps its first and last `part`
    // bytes, and a token that was not read to its end only its head.
    static constexpr std::size_t whole = 24;
    static constexpr std::size_t part = 12;

    // The longest number read, sign and leading zeros included: a longer
    // one is refused as too long, so that one that never ends is refused.
    static constexpr std::size_t longest = 64;

    // What a file that is not a regular one is, for not_regular.
    enum class file_kind : std::uint8_t {
        other,
        fifo,
        character_device,
        block_device,
        socket,
    };

    found kind = found::nothing;
    int error = 0; // errno, for no_open and fault
    file_kind file = file_kind::other;
    long long line = 0; // 1-based; 0 for no_open
    long long col = 0;  // 1-based byte offset in the line
    wanted want;
    std::int64_t amount = 0; // for memory
    std::string head, tail;  // the token's bytes as they stand in the file
    bool gap = false;        // bytes left out between head and tail

    explicit operator bool() const { return kind != found::nothing; }
};

// The refusal of tables that could not be had: `amount` nodes (what is
// node_count) or pairs (edge_count).
inline refusal no_memory_for(wanted::item what, std::int64_t amount) {
    refusal r;
    r.kind = refusal::found::memory;
    r.want.what = what;
    r.amount = amount;
    return r;
}
