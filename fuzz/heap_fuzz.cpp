// SPDX-License-Identifier: MIT
// Drives one heap of the family through arbitrary add, mod (to a smaller or
// equal key), delroot and clear, and after every step checks it against a
// model: valid(), every entry of the item, key and position arrays, and each
// popped item. Keys are drawn mostly from eight values, so ties, which decide
// which item leaves first, are the common case.
//
// Input: the first byte picks the class (CHeap, CHeapInx, CHeapInxDyn); each
// later byte is an operation, some followed by an argument byte.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

#include "mst/heap.h"

using mst::CHeap;
using mst::CHeapInx;
using mst::CHeapInxDyn;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "heap_fuzz: %s\n", what);
        std::abort();
    }
}

constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

// Distinct items 0..most-1 in the keyed heaps; as many values in CHeap.
constexpr int most = 48;
// Written into every array entry before the run, to see what is written.
constexpr std::int32_t unset = -77;

class input {
public:
    input(const std::uint8_t* data, std::size_t size) : p(data), end(data + size) {}
    bool done() const { return p == end; }
    std::uint8_t next() { return p == end ? 0 : *p++; }

    // Mostly -3..4, so that equal keys abound; sometimes an extreme.
    std::int32_t key() {
        static constexpr std::int32_t rare[16] = {lo,   lo + 1, -1000000, -100,   -1, 0, 1, 99,
                                                  1000, 65536,  1 << 30,  hi - 1, hi, 7, 5, -4};
        const std::uint8_t b = next();
        return b >= 0xF0 ? rare[b & 15] : static_cast<std::int32_t>(b & 7) - 3;
    }

    // How far mod lowers a key: mostly 0..3 (0: an equal key), sometimes far.
    std::int64_t drop() {
        const std::uint8_t b = next();
        return b < 0xC0 ? b & 3 : std::int64_t{b} << (b & 31);
    }

private:
    const std::uint8_t* p;
    const std::uint8_t* end;
};

// The family's rules written out over (key, item) pairs in slots 1..count: an
// entry rises while strictly below its parent; sinking takes the right child
// only when it is strictly below the left, and moves only when the child is
// strictly below. It also keeps each array as the heap must leave it.
struct model {
    struct entry {
        std::int32_t key, item;
    };
    bool keyed, dyn;
    std::vector<entry> slot = std::vector<entry>(most + 1, entry{unset, unset});
    std::vector<std::int32_t> keys = std::vector<std::int32_t>(most, unset);
    std::vector<std::int32_t> pos = std::vector<std::int32_t>(most, unset);
    int count = 0;

    bool below(int a, int b) const { return slot[a].key < slot[b].key; }
    void exchange(int a, int b) {
        std::swap(slot[a], slot[b]);
        if (dyn) {
            pos[slot[a].item] = a;
            pos[slot[b].item] = b;
        }
    }
    void rise(int s) {
        for (; s > 1 && below(s, s / 2); s /= 2) exchange(s, s / 2);
    }
    void sink(int s) {
        for (;;) {
            int c = 2 * s;
            if (c > count) return;
            if (c + 1 <= count && below(c + 1, c)) ++c;
            if (!below(c, s)) return;
            exchange(s, c);
            s = c;
        }
    }

    bool held(std::int32_t item) const {
        for (int s = 1; s <= count; ++s)
            if (slot[s].item == item) return true;
        return false;
    }
    void add(std::int32_t item, std::int32_t key) {
        ++count;
        slot[count] = {key, item};
        if (dyn) pos[item] = count;
        rise(count);
    }
    void mod(std::int32_t item, std::int32_t key) {
        keys[item] = key;
        slot[pos[item]].key = key;
        rise(pos[item]);
    }
    std::int32_t pop() {
        const std::int32_t r = slot[1].item;
        exchange(1, count);
        --count;
        sink(1);
        return r;
    }
};

template <class H>
void run(input& in) {
    constexpr bool keyed = std::is_base_of_v<CHeapInx, H>;
    constexpr bool dyn = std::is_same_v<H, CHeapInxDyn>;
    model m{keyed, dyn};
    std::vector<std::int32_t> items(most + 1, unset), keys(most, unset), pos(most, unset);
    H h;
    if constexpr (dyn)
        h.init(items.data(), keys.data(), pos.data());
    else if constexpr (keyed)
        h.init(items.data(), keys.data());
    else
        h.init(items.data());

    while (!in.done()) {
        const std::uint8_t op = in.next() & 7;
        if (op <= 2) { // add
            if (m.count == most) continue;
            if constexpr (keyed) {
                std::int32_t x = in.next() % most;
                while (m.held(x)) x = (x + 1) % most;
                // A key may change only while its item is out of the heap.
                keys[x] = m.keys[x] = in.key();
                h.add(x);
                m.add(x, keys[x]);
            } else {
                const std::int32_t v = in.key();
                h.add(v);
                m.add(v, v);
            }
        } else if (op <= 4) { // delroot
            if (m.count == 0) continue;
            std::int32_t least = hi;
            for (int s = 1; s <= m.count; ++s) least = std::min(least, m.slot[s].key);
            const std::int32_t got = h.delroot();
            check(got == m.pop(), "delroot returned another item than the model");
            check((keyed ? keys[got] : got) == least,
                  "delroot returned an item above the least key");
        } else if (op <= 6) { // mod to a smaller or equal key
            if constexpr (dyn) {
                if (m.count == 0) continue;
                const std::int32_t x = m.slot[1 + in.next() % m.count].item;
                const std::int64_t k =
                    std::max<std::int64_t>(lo, std::int64_t{keys[x]} - in.drop());
                h.mod(x, static_cast<std::int32_t>(k));
                m.mod(x, static_cast<std::int32_t>(k));
            }
        } else { // clear
            h.clear();
            m.count = 0;
        }

        check(h.valid(), "valid() is false");
        check(h.count == m.count, "count differs from the model");
        check(h.empty() == (m.count == 0 ? 1 : 0), "empty() differs from the model");
        check(items[0] == unset, "slot 0 was written");
        for (int s = 1; s <= most; ++s)
            check(items[s] == m.slot[s].item, "an item slot differs from the model");
        if constexpr (keyed) check(keys == m.keys, "the key array differs from the model");
        if constexpr (dyn) check(pos == m.pos, "the position array differs from the model");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input in(data, size);
    switch (in.next() % 3) {
    case 0: run<CHeap>(in); break;
    case 1: run<CHeapInx>(in); break;
    default: run<CHeapInxDyn>(in); break;
    }
    return 0;
}
