#include "grafy_v01.h"

#include <algorithm>
#include <string>

#include "reader.h"

graf::graf(const char* nazwa) : nazwa_pliku(nazwa) {
    std::fill(tab, tab + size, 0);
}

std::int32_t graf::wczytaj_z_pliku() {
    // Leaves nothing of a refused file behind: only slots 1..top-1 were
    // written, and none of them when n itself was refused.
    auto refuse = [&](const std::string& why) {
        err = why;
        if (top > 1) std::fill(tab + 1, tab + top, 0);
        n = 0;
        top = 1;
        return 0;
    };

    intreader in;
    // "-" is standard input, as for any filter; "./-" names a file.
    const bool ok = nazwa_pliku == "-" ? in.open_stdin() : in.open(nazwa_pliku.c_str());
    if (!ok) return refuse(in.error());

    std::int32_t nodes = 0;
    if (!in.read(nodes)) return refuse(in.expected("the node count"));
    if (nodes > max_nodes)
        return refuse(in.expected("a node count of at most " +
                                  std::to_string(max_nodes)));
    n = nodes;
    top = nodes + 1;

    // Messages are built only on refusal: reading allocates nothing.
    const auto node = [](std::int32_t i) { return std::to_string(i); };
    for (std::int32_t i = 1; i <= nodes; ++i) {
        std::int32_t k = 0;
        if (!in.read(k))
            return refuse(in.expected("the edge count of node " + node(i)));
        // Refused before any of its pairs is read, so that a huge count
        // with few pairs after it is caught where it stands.
        const std::int32_t room = (size - top) / 3;
        if (k > room)
            return refuse(in.expected("an edge count of at most " +
                                      std::to_string(room) + " for node " +
                                      node(i) + " (room left in the table)"));
        for (std::int32_t j = 0; j < k; ++j) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > nodes)
                return refuse(in.expected("a target in 1.." + node(nodes) +
                                          " for node " + node(i)));
            if (!in.read(w))
                return refuse(in.expected("a weight for node " + node(i)));
            const std::int32_t r = top;
            tab[r] = t;
            tab[r + 1] = w;
            tab[r + 2] = tab[i];
            tab[i] = r;
            top = r + 3;
        }
    }
    return n;
}
