// SPDX-License-Identifier: MIT
#include "grown.h"

#include "oneway.h"
#include "reader.h"

// Reads the node count, then each node's block, in one pass, appending pairs to one flat table and
// recording after each block the running total as that node's end. Both tables grow just before a
// write that would not fit. A negative or zero count skips the loop and is kept in n. Each refusal
// goes through the refuse lambda, which sets err and puts n back to 0, so size() is 0 whatever the
// tables already hold.
std::int32_t grown::wczytaj_z_pliku() {
    auto refuse = [&](const refusal& why) {
        err = why;
        n = 0;
        return 0;
    };
    // What could not be had: the node tables' entries up to node i, or
    // room for k pairs.
    auto no_memory = [&](wanted::item what, std::int64_t count) {
        refusal r;
        r.kind = refusal::found::memory;
        r.want.what = what;
        r.amount = count;
        return refuse(r);
    };
    using item = wanted::item;

    intreader in;
    const bool ok = nazwa_pliku == "-" ? in.open_stdin() : in.open(nazwa_pliku.c_str());
    if (!ok) return refuse(in.not_opened());

    std::int32_t nodes_read = 0;
    if (!in.read(nodes_read)) return refuse(in.refuse({item::node_count}));
    if (nodes_read > max_nodes) return refuse(in.refuse({item::node_count_at_most, 0, max_nodes}));
    const std::int32_t count = nodes_read;

    std::int32_t top = 0; // pairs read
    std::int32_t cap = 0; // pairs that fit the table as it stands
    std::int32_t* tab = nullptr;
    std::int32_t* ends = nullptr;
    oneway::sum sum;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t k = 0;
        if (!in.read(k)) return refuse(in.refuse({item::edge_count, i}));
        const std::int32_t room_left = max_pairs - top;
        // A negative k passes this test and runs the pair loop zero times, so it acts as a count
        // of 0.
        if (k > room_left) return refuse(in.refuse({item::edge_count_room, i, room_left}));
        // Node i's end, now that its count has been read.
        if (static_cast<std::size_t>(i + 1) * 4 > nodes.size()) {
            // Slot 0 exists but is not written, so node i needs i + 1 slots of 4 bytes: 8 bytes
            // for node 1.
            if (!nodes.fit((static_cast<std::size_t>(i) + 1) * 4))
                return no_memory(item::node_count, i);
        }
        ends = static_cast<std::int32_t*>(nodes.data());
        for (std::int32_t j = 0; j < k; ++j) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > count)
                return refuse(in.refuse({item::target, i, count}));
            if (!in.read(w)) return refuse(in.refuse({item::weight, i}));
            if (top == cap) {
                if (!pairs.fit((static_cast<std::size_t>(top) + 1) * 8))
                    return no_memory(item::edge_count, static_cast<std::int64_t>(top) + 1);
                tab = static_cast<std::int32_t*>(pairs.data());
                const std::size_t fits = pairs.size() / 8;
                // Capped at max_pairs so that the narrowing to 32 bits cannot overflow.
                cap = fits > static_cast<std::size_t>(max_pairs) ? max_pairs
                                                                 : static_cast<std::int32_t>(fits);
            }
            tab[2 * std::size_t(top)] = t;
            tab[2 * std::size_t(top) + 1] = w;
            ++top;
            sum.add(i, t, w);
        }
        // Counts of 2, 0 and 3 give ends 2, 2 and 5; node 2's range [2, 2) is empty.
        ends[i] = top;
    }
    in.trailing(seen.trail_line, seen.trail_col);
    // Set before the notice below, whose walk over the pairs relies on n and end().
    n = count;
    if (!sum.zero()) {
        const auto each = [this](auto add) {
            const std::int32_t* const t = this->tab();
            for (std::int32_t i = 1; i <= n; ++i)
                for (std::int32_t k = end(i - 1); k < end(i); ++k)
                    add(i, t[2 * std::size_t(k)], t[2 * std::size_t(k) + 1], k);
        };
        oneway::notice(static_cast<std::size_t>(top), each, in, seen);
    }
    return n;
}
