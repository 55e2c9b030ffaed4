// SPDX-License-Identifier: MIT
#include "edge_read.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "reader.h"
#include "remarks.h"

namespace {

using item = wanted::item;

// A word compared as the formats' header words are: in any case.
bool is(const char* w, std::size_t len, std::string_view want) {
    if (len != want.size()) return false;
    for (std::size_t i = 0; i < len; ++i) {
        const char a = w[i], b = want[i];
        const char la = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
        const char lb = b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
        if (la != lb) return false;
    }
    return true;
}

// The longest word compared.
constexpr std::size_t word_cap = 16;

// Each reader below reads its format from `in` into `to`, and returns what
// it refused (found nothing when the file was read).

// The end of the input, or a read error there as the last token.
bool ended(intreader& in) {
    if (!in.failed()) return true;
    in.mark_here();
    return false;
}

refusal too_many(intreader& in) {
    in.mark_here();
    return in.refuse({item::edge_limit, 0, static_cast<std::int32_t>(edge_sink::max_edges)});
}

refusal no_memory(const edge_sink& to) {
    return no_memory_for(item::edge_count, 2 * (to.size() + 1));
}

// U V [W] per line, separated by blanks and tabs or by one comma; # and %
// start a comment line.
refusal edges(intreader& in, edge_sink& to, remarks&) {
    for (;;) {
        int c = in.skip_blanks();
        if (c < 0) {
            if (ended(in)) return {};
            return in.refuse({item::node_id});
        }
        if (c == '#' || c == '%') {
            in.skip_line();
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (!in.line_end()) return in.refuse({item::node_id}); // a CR alone
            continue;
        }
        if (to.full()) return too_many(in);
        std::int32_t u = 0, v = 0, w = 1;
        if (!in.field(u) || u < 0) return in.refuse({item::node_id});
        if (in.skip_blanks() == ',') {
            in.take_if(',');
            in.skip_blanks();
        }
        if (!in.field(v) || v < 0) return in.refuse({item::node_id});
        c = in.skip_blanks();
        const bool comma = in.take_if(',');
        if (comma) c = in.skip_blanks();
        if (comma || (c >= 0 && c != '\n' && c != '\r')) {
            if (!in.field(w)) return in.refuse({item::edge_weight});
            in.skip_blanks();
        }
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!to.add(u, v, w)) return no_memory(to);
    }
}

// A node id in 1..n and the blanks after it. On failure nothing more is
// read, so that the id stays the last token.
bool id_in(intreader& in, std::int32_t n, std::int32_t& v) {
    if (!in.field(v) || v < 1 || v > n) return false;
    in.skip_blanks();
    return true;
}

// c comment lines, one p sp N M line before any arc, a U V W lines with
// ids in 1..N.
refusal dimacs(intreader& in, edge_sink& to, remarks& seen) {
    bool problem = false;
    std::int32_t n = 0, claimed = 0;
    for (;;) {
        const int c = in.skip_blanks();
        const item line = problem ? item::arc_line : item::problem_line;
        if (c < 0) {
            if (!ended(in)) return in.refuse({line});
            if (problem) break;
            in.mark_here();
            return in.refuse({line});
        }
        if (c == '\n' || c == '\r') {
            if (!in.line_end()) return in.refuse({line});
            continue;
        }
        char w[word_cap];
        const std::size_t len = in.word(w, sizeof w);
        if (len == 1 && w[0] == 'c') {
            in.skip_line();
            continue;
        }
        if (!problem) {
            if (!(len == 1 && w[0] == 'p')) return in.refuse({line});
            in.skip_blanks();
            const std::size_t kind = in.word(w, sizeof w);
            if (!(kind == 2 && std::memcmp(w, "sp", 2) == 0))
                return in.refuse({item::problem_kind});
            in.skip_blanks();
            if (!in.field(n)) return in.refuse({item::node_count});
            if (n < 0) return in.refuse({item::node_count_at_least, 0, 0});
            if (n > edge_sink::max_nodes)
                return in.refuse({item::node_count_at_most, 0, edge_sink::max_nodes});
            if (n > to.most()) return in.refuse({item::node_count_drawn, 0, to.most()});
            in.skip_blanks();
            if (!in.field(claimed) || claimed < 0) return in.refuse({item::arc_count});
            in.skip_blanks();
            if (!in.line_end()) return in.refuse({item::line_end});
            if (refusal why = to.nodes(n)) return why;
            problem = true;
            continue;
        }
        if (!(len == 1 && w[0] == 'a')) return in.refuse({line});
        if (to.full()) return too_many(in);
        in.skip_blanks();
        std::int32_t u = 0, v = 0, wt = 0;
        if (!id_in(in, n, u) || !id_in(in, n, v)) return in.refuse({item::node_id_in, 0, n});
        if (!in.field(wt)) return in.refuse({item::edge_weight});
        in.skip_blanks();
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!to.add(u, v, wt)) return no_memory(to);
    }
    seen.claimed = claimed;
    seen.arcs = to.size();
    return {};
}

// The header %%MatrixMarket matrix coordinate integer|pattern
// general|symmetric (any case), % comment lines and blank lines, the size
// line R C K with C == R, then K entries I J [V].
refusal mtx(intreader& in, edge_sink& to, remarks&) {
    char w[word_cap];
    auto next_word = [&] {
        in.skip_blanks();
        return in.word(w, sizeof w);
    };
    if (!is(w, next_word(), "%%MatrixMarket")) return in.refuse({item::mtx_header});
    if (!is(w, next_word(), "matrix")) return in.refuse({item::mtx_object});
    if (!is(w, next_word(), "coordinate")) return in.refuse({item::mtx_format});
    std::size_t len = next_word();
    const bool pattern = is(w, len, "pattern");
    if (!pattern && !is(w, len, "integer")) return in.refuse({item::mtx_field});
    len = next_word();
    if (!is(w, len, "general") && !is(w, len, "symmetric")) return in.refuse({item::mtx_symmetry});
    in.skip_blanks();
    if (!in.line_end()) return in.refuse({item::line_end});

    // Comment and blank lines: true past them, at the start of a line
    // that holds something else, or at the end of the input (then c < 0).
    int c = 0;
    auto skip_comments = [&] {
        for (;;) {
            c = in.skip_blanks();
            if (c == '%') {
                in.skip_line();
                continue;
            }
            if (c < 0) return ended(in);
            if (c != '\n' && c != '\r') return true;
            if (!in.line_end()) return false; // a CR alone
        }
    };

    if (!skip_comments()) return in.refuse({item::row_count, 0, edge_sink::max_nodes});
    std::int32_t n = 0, cols = 0, claimed = 0;
    if (!in.field(n) || n < 0 || n > edge_sink::max_nodes)
        return in.refuse({item::row_count, 0, edge_sink::max_nodes});
    if (n > to.most()) return in.refuse({item::node_count_drawn, 0, to.most()});
    in.skip_blanks();
    if (!in.field(cols) || cols != n) return in.refuse({item::column_count, 0, n});
    in.skip_blanks();
    if (!in.field(claimed) || claimed < 0) return in.refuse({item::entry_count});
    in.skip_blanks();
    if (!in.line_end()) return in.refuse({item::line_end});
    if (refusal why = to.nodes(n)) return why;

    for (std::int32_t got = 0;; ++got) {
        if (!skip_comments()) return in.refuse({item::node_id_in, 0, n});
        if (c < 0) {
            if (got == claimed) return {};
            in.mark_here();
            return in.refuse({item::entries_left, claimed - got, claimed});
        }
        if (got == claimed) {
            in.mark_here();
            return in.refuse({item::file_end, 0, claimed});
        }
        if (to.full()) return too_many(in);
        std::int32_t i = 0, j = 0, v = 1;
        if (!id_in(in, n, i) || !id_in(in, n, j)) return in.refuse({item::node_id_in, 0, n});
        if (!pattern) {
            if (!in.field(v)) return in.refuse({item::edge_weight});
            in.skip_blanks();
        }
        if (!in.line_end()) return in.refuse({item::line_end});
        if (!to.add(i, j, v)) return no_memory(to);
    }
}

// The edge_reader of a format whose lines `read` reads: the file `name`
// ("-": standard input) opened and read through, its buffer let go before
// the store lays out its tables.
template <refusal (*read)(intreader&, edge_sink&, remarks&)>
refusal from_file(const std::string& name, edge_sink& to, remarks& seen) {
    intreader in;
    const bool ok = name == "-" ? in.open_stdin() : in.open(name.c_str());
    if (!ok) return in.not_opened();
    // Nothing of this file is looked up by token again.
    in.no_copy();
    return read(in, to, seen);
}

// Each help is a phrase with no line break: --help wraps the paragraph
// that lists the formats.
constexpr input_format formats[] = {
    {.name = "adjacency", .help = "the graph data file, the default"},
    {.name = "edges",
     .read = from_file<edges>,
     .help = "a line U V or U V W per edge, ids from 0 to 2147483647, weight 1 where none is given",
     .forest = true},
    {.name = "dimacs",
     .read = from_file<dimacs>,
     .help = "DIMACS shortest-path .gr: p sp N M, then a U V W lines",
     .forest = true},
    {.name = "mtx",
     .read = from_file<mtx>,
     .help = "Matrix Market coordinate, integer or pattern, general or symmetric",
     .forest = true},
};

} // namespace

std::span<const input_format> input_formats() { return formats; }

const input_format* format_named(std::string_view name) {
    for (const input_format& f : formats) {
        if (f.name == name) return &f;
        for (const std::string_view alias : f.aliases)
            if (alias == name) return &f;
    }
    return nullptr;
}
