// SPDX-License-Identifier: MIT
#include "graph.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "oneway.h"
#include "reader.h"

void Graph::load(const char* path) {
    intreader in;
    if (!in.open(path, true)) {
        err = in.not_opened();
        return;
    }

    // Refuses and leaves the store as constructed.
    auto drop = [&](const refusal& why) {
        err = why;
        tab.reset();
        n = size = top = 0;
        owner = false;
    };
    // Refuses with what the reader found.
    auto refuse = [&](wanted what) { drop(in.refuse(what)); };
    // Memory that reading the file takes could not be had: a refusal too,
    // never an abort.
    auto no_memory = [&] {
        refusal r;
        r.kind = refusal::found::memory;
        drop(r);
    };
    using item = wanted::item;

    std::int32_t count = 0;
    if (!in.read(count)) return refuse({item::node_count});
    if (count > max_nodes) return refuse({item::node_count_at_most, 0, max_nodes});
    if (count < 0) return refuse({item::node_count_at_least, 0, 0});
    n = count;
    size = table_size;
    top = n;
    tab.reset(new (std::nothrow) std::int32_t[static_cast<std::size_t>(size)]());
    if (!tab) return no_memory();
    owner = true;
    for (std::int32_t i = 0; i < n; ++i) tab[i] = i;

    oneway::sum pairs;
    for (std::int32_t k = 0; k < n; ++k) {
        std::int32_t c = 0;
        if (!in.read(c)) return refuse({item::edge_count, k + 1});
        // Checked before any pair is read, so that insert() never writes
        // past the table whatever the rest of the file holds.
        const std::int32_t room = (size - top) / 3;
        if (c > room) return refuse({item::edge_count_room, k + 1, room});
        for (std::int32_t p = 0; p < c; ++p) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > n) return refuse({item::target, k + 1, n});
            if (!in.read(w)) return refuse({item::weight, k + 1});
            insert(k, t - 1, w);
            pairs.add(k, t - 1, w);
        }
    }

    in.trailing(seen.trail_line, seen.trail_col);
    if (!pairs.zero()) {
        // In file numbering, as the notes speak; without memory for the
        // list, the note says so and gives no count.
        const auto each = [this](auto add) {
            for (std::int32_t k = 0; k < n; ++k)
                for (std::int32_t c = tab[k]; c != k; c = tab[c + 2])
                    add(k + 1, tab[c] + 1, tab[c + 1], (c - n) / 3);
        };
        oneway::notice(static_cast<std::size_t>((top - n) / 3), each, in, seen);
    }
}

namespace {

// v in decimal at p, the bytes std::to_chars writes; returns their end.
// Node numbers and most weights have at most four digits: those are written
// two at a time from a table, with no loop to count them first.
// REQUIRES: 11 bytes from p.
char* put(char* p, std::int32_t v) {
    static constexpr char two[] = "00010203040506070809101112131415161718192021222324"
                                  "25262728293031323334353637383940414243444546474849"
                                  "50515253545556575859606162636465666768697071727374"
                                  "75767778798081828384858687888990919293949596979899";
    if (v < 0 || v > 9999) return std::to_chars(p, p + 11, v).ptr;
    const auto u = static_cast<std::size_t>(v);
    if (u < 10) {
        p[0] = static_cast<char>('0' + u);
        return p + 1;
    }
    if (u < 100) {
        p[0] = two[2 * u];
        p[1] = two[2 * u + 1];
        return p + 2;
    }
    const std::size_t hi = u / 100, lo = u % 100;
    if (hi < 10) {
        p[0] = static_cast<char>('0' + hi);
        ++p;
    } else {
        p[0] = two[2 * hi];
        p[1] = two[2 * hi + 1];
        p += 2;
    }
    p[0] = two[2 * lo];
    p[1] = two[2 * lo + 1];
    return p + 2;
}

} // namespace

// The lines are put together in a local buffer and written to C's standard
// output a buffer at a time: a call into the C library per few hundred
// lines instead of one per line. Lines end in '\n'; the C library keeps
// standard output line-buffered on a terminal, so a terminal sees each
// buffer's lines as they are written, and fully buffered otherwise.
void Graph::print(std::FILE* out) const {
    // The longest line: two node numbers of 5 digits, a weight of 11
    // characters and 8 bytes of separators.
    constexpr std::size_t longest = 40;
    char buf[8192];
    char* const end = buf + sizeof buf;
    char* p = std::copy_n("Nodes: ", 7, buf);
    p = std::to_chars(p, end, n).ptr;
    *p++ = '\n';
    for (std::int32_t i = 0; i < n; ++i) {
        // "i\t->\t", the same on every line of node i: written once, then
        // copied (8 bytes, enough for every node number).
        char head[16] = {};
        char* const head_end = std::copy_n("\t->\t", 4, put(head, i + 1));
        const std::size_t head_len = static_cast<std::size_t>(head_end - head);
        for (std::int32_t c = first(i); c != i; next(c)) {
            if (end - p < static_cast<std::ptrdiff_t>(longest)) {
                std::fwrite(buf, 1, static_cast<std::size_t>(p - buf), out);
                p = buf;
            }
            std::memcpy(p, head, 8);
            p += head_len;
            p = put(p, tab[c] + 1);
            p = std::copy_n("\t(", 2, p);
            p = put(p, tab[c + 1]);
            p = std::copy_n(")\n", 2, p);
        }
        if (p == end) {
            std::fwrite(buf, 1, sizeof buf, out);
            p = buf;
        }
        *p++ = '\n';
    }
    std::fwrite(buf, 1, static_cast<std::size_t>(p - buf), out);
}

void Graph::insert(std::int32_t node, std::int32_t target, std::int32_t weight) {
    assert(node >= 0 && node < n && top + 3 <= size);
    tab[top] = target;
    tab[top + 1] = weight;
    tab[top + 2] = tab[node];
    tab[node] = top;
    top += 3;
}

bool Graph::valid() const {
    if (owner != (tab != nullptr)) return false;
    if (!tab) return n == 0 && size == 0 && top == 0;
    if (size != table_size || n < 0 || n > max_nodes || top < n || top > size || (top - n) % 3 != 0)
        return false;
    // Node k's records fill [r, head + 3): each link steps back one record,
    // and the first one closes the list on k.
    std::int32_t r = n;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t h = tab[k];
        if (h == k) continue;
        if (h < r || h > top - 3 || (h - r) % 3 != 0) return false;
        for (std::int32_t x = h;; x -= 3) {
            if (tab[x] < 0 || tab[x] >= n) return false;
            if (tab[x + 2] != (x == r ? k : x - 3)) return false;
            if (x == r) break;
        }
        r = h + 3;
    }
    return r == top &&
           std::all_of(tab.get() + top, tab.get() + size, [](std::int32_t e) { return e == 0; });
}
