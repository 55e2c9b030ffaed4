// SPDX-License-Identifier: MIT
#include "graf.h"

#include <algorithm>

#include "graph_read.h"
#include "memory.h"

graf::graf(const char* nazwa) : nazwa_pliku(nazwa) { std::fill(tab, tab + size, 0); }

std::int32_t graf::wczytaj_z_pliku() { return graph_read::read(*this, nazwa_pliku, err, seen); }

void graf::take_pages(std::int32_t end) {
    const std::int32_t to = end > size - step ? size : (end + step - 1) / step * step;
    memory::populate(tab + ready, static_cast<std::size_t>(to - ready) * sizeof(std::int32_t));
    ready = to;
}

void graf::clear() {
    if (top > 1) std::fill(tab + 1, tab + top, 0);
    n = 0;
    top = 1;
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
