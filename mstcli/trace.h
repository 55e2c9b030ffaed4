// SPDX-License-Identifier: MIT
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace prim {

// The key of a node that no pair has reached yet in a run without a start
// key (--forest): after every key a pair can set, equal to itself.
inline constexpr std::int64_t unset = INT64_MAX;

// One line of --trace: "lower NODE OLD NEW FROM" (with_old) or "take NODE
// KEY FROM", tab-separated; FROM 0 is written "-", and so is a key that is
// unset. Nodes are written by their ids, ids[v] for node v, or by their
// numbers when ids is null. Out of line: only the traced run calls it, and
// the plain loop keeps no code of it.
[[gnu::noinline]] inline void trace_line(std::FILE* out, const char* what, std::int32_t v,
                                         std::int64_t old_key, std::int64_t key, std::int32_t from,
                                         bool with_old, const std::int32_t* ids) {
    auto text = [](char(&s)[21], std::int64_t x, bool none) {
        if (none)
            std::snprintf(s, sizeof s, "-");
        else
            std::snprintf(s, sizeof s, "%" PRId64, x);
    };
    char node[21], old_text[21], key_text[21], by[21];
    text(node, ids ? ids[v] : v, false);
    text(old_text, old_key, old_key == unset);
    text(key_text, key, key == unset);
    text(by, ids && from != 0 ? ids[from] : from, from == 0);
    if (with_old)
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", what, node, old_text, key_text, by);
    else
        std::fprintf(out, "%s\t%s\t%s\t%s\n", what, node, key_text, by);
}

} // namespace prim
