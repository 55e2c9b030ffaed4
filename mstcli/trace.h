// SPDX-License-Identifier: MIT
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace prim {

// What --trace=WHAT adds to the lines of lower and take: the heap after
// each of them, and a line for each pair that lowers nothing.
struct trace_words {
    bool heap = false;
    bool pairs = false;
};

// The first line of a trace: "# " and the forms of the lines it can hold.
inline void trace_heading(std::FILE* out, trace_words words) {
    std::fputs("# lower NODE OLD NEW FROM | take NODE KEY FROM", out);
    if (words.heap) std::fputs(" | heap NODE:KEY ...", out);
    if (words.pairs) std::fputs(" | keep NODE KEY WEIGHT FROM", out);
    std::fputc('\n', out);
}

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

// A key or node as the trace writes it into s: "-" for none.
inline void trace_field(char (&s)[21], std::int64_t x, bool none) {
    if (none)
        std::snprintf(s, sizeof s, "-");
    else
        std::snprintf(s, sizeof s, "%" PRId64, x);
}

// "keep NODE KEY WEIGHT FROM": FROM's pair to v, of weight w, is not below
// v's key; KEY is "tree" once v has left the heap (waiting false).
[[gnu::noinline]] inline void keep_line(std::FILE* out, std::int32_t v, std::int64_t key,
                                        bool waiting, std::int32_t w, std::int32_t from,
                                        const std::int32_t* ids) {
    char node[21], key_text[21], by[21];
    trace_field(node, ids ? ids[v] : v, false);
    trace_field(key_text, key, key == unset);
    trace_field(by, ids ? ids[from] : from, false);
    std::fprintf(out, "keep\t%s\t%s\t%" PRId32 "\t%s\n", node, waiting ? key_text : "tree", w, by);
}

// "heap", a tab, then the heap's items in slot order from slot 1 as
// NODE:KEY, single spaces between them; "heap" alone when it is empty. The
// view gives size() and slot(s), the node at slot s; only the traced loop
// asks for them.
template <class H>
[[gnu::noinline]] void heap_line(std::FILE* out, const H& h, const std::int32_t* ids) {
    std::fputs("heap", out);
    const std::int32_t n = h.size();
    for (std::int32_t s = 1; s <= n; ++s) {
        const std::int32_t v = h.slot(s);
        char node[21], key_text[21];
        trace_field(node, ids ? ids[v] : v, false);
        trace_field(key_text, h.key(v), h.key(v) == unset);
        std::fprintf(out, "%c%s:%s", s == 1 ? '\t' : ' ', node, key_text);
    }
    std::fputc('\n', out);
}

} // namespace prim
