// SPDX-License-Identifier: MIT
#include "pair_table.h"

#include "edge_read.h"
#include "graph_read.h"

std::int32_t pair_table::wczytaj_z_pliku() {
    return graph_read::read(*this, nazwa_pliku, err, seen);
}

std::int32_t pair_table::read_edges(format f, node_claims keep) {
    return edge_read::read(*this, f, nazwa_pliku, err, seen, keep);
}

bool pair_table::grow() {
    if (!slots.fit((static_cast<std::size_t>(top) + 1) * 8)) return false;
    pair_slots = static_cast<std::int32_t*>(slots.data());
    const std::size_t fits = slots.size() / 8;
    cap = fits > static_cast<std::size_t>(max_pairs) ? max_pairs : static_cast<std::int32_t>(fits);
    return true;
}
