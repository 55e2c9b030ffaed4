// SPDX-License-Identifier: MIT
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace prim {

// One line of --trace: "lower NODE OLD NEW FROM" (with_old) or "take NODE
// KEY FROM", tab-separated; FROM 0 is written "-". Out of line: only the
// traced run calls it, and the plain loop keeps no code of it.
[[gnu::noinline]] inline void trace_line(std::FILE* out, const char* what, std::int32_t v,
                                         std::int32_t old_key, std::int32_t key, std::int32_t from,
                                         bool with_old) {
    char by[12] = "-";
    if (from != 0) std::snprintf(by, sizeof by, "%" PRId32, from);
    if (with_old)
        std::fprintf(out, "%s\t%" PRId32 "\t%" PRId32 "\t%" PRId32 "\t%s\n", what, v, old_key, key,
                     by);
    else
        std::fprintf(out, "%s\t%" PRId32 "\t%" PRId32 "\t%s\n", what, v, key, by);
}

} // namespace prim
