// SPDX-License-Identifier: MIT
#include "graf.h"

#include <algorithm>

#include "oneway.h"
#include "reader.h"

graf::graf(const char* nazwa) : nazwa_pliku(nazwa) { std::fill(tab, tab + size, 0); }

std::int32_t graf::wczytaj_z_pliku() {
    // Leaves nothing of a refused file behind: only slots 1..top-1 were
    // written, and none of them when n itself was refused.
    auto refuse = [&](const refusal& why) {
        err = why;
        if (top > 1) std::fill(tab + 1, tab + top, 0);
        n = 0;
        top = 1;
        return 0;
    };
    using item = wanted::item;

    intreader in;
    // "-" is standard input, as for any filter; "./-" names a file.
    const bool ok = nazwa_pliku == "-" ? in.open_stdin() : in.open(nazwa_pliku.c_str());
    if (!ok) return refuse(in.not_opened());

    std::int32_t nodes = 0;
    if (!in.read(nodes)) return refuse(in.refuse({item::node_count}));
    if (nodes > max_nodes) return refuse(in.refuse({item::node_count_at_most, 0, max_nodes}));
    n = nodes;
    top = nodes + 1;

    oneway::sum pairs;
    for (std::int32_t i = 1; i <= nodes; ++i) {
        std::int32_t k = 0;
        if (!in.read(k)) return refuse(in.refuse({item::edge_count, i}));
        // Refused before any of its pairs is read, so that a huge count
        // with few pairs after it is caught where it stands.
        const std::int32_t room = (size - top) / 3;
        if (k > room) return refuse(in.refuse({item::edge_count_room, i, room}));
        for (std::int32_t j = 0; j < k; ++j) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > nodes)
                return refuse(in.refuse({item::target, i, nodes}));
            if (!in.read(w)) return refuse(in.refuse({item::weight, i}));
            const std::int32_t r = top;
            tab[r] = t;
            tab[r + 1] = w;
            tab[r + 2] = tab[i];
            tab[i] = r;
            top = r + 3;
            pairs.add(i, t, w);
        }
    }

    in.trailing(seen.trail_line, seen.trail_col);
    if (!pairs.zero()) {
        const auto each = [this](auto add) {
            for (std::int32_t i = 1; i <= n; ++i)
                for (std::int32_t e = tab[i]; e != 0; e = tab[e + 2])
                    add(i, tab[e], tab[e + 1], (e - n - 1) / 3);
        };
        oneway::notice(static_cast<std::size_t>((top - n - 1) / 3), each, in, seen);
    }
    return n;
}

bool graf::valid() const {
    if (tab[0] != 0) return false;
    std::int32_t r = 1; // the first slot that must be 0 to the table's end
    if (n >= 0) {
        if (n > max_nodes || top < n + 1 || top > size || (top - n - 1) % 3 != 0) return false;
        // Node i's records fill [r, e + 3): e is its head, each link steps
        // back one record, and the first one ends the list.
        r = n + 1;
        for (std::int32_t i = 1; i <= n; ++i) {
            const std::int32_t e = tab[i];
            if (e == 0) continue;
            if (e < r || e > top - 3 || (e - r) % 3 != 0) return false;
            for (std::int32_t x = e;; x -= 3) {
                if (tab[x] < 1 || tab[x] > n) return false;
                if (tab[x + 2] != (x == r ? 0 : x - 3)) return false;
                if (x == r) break;
            }
            r = e + 3;
        }
        if (r != top) return false;
    } else if (top != n + 1) {
        return false;
    }
    return std::all_of(tab + r, tab + size, [](std::int32_t s) { return s == 0; });
}
