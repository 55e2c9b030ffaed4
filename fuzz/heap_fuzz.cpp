// SPDX-License-Identifier: MIT
// Drives one heap through arbitrary add, mod (to a smaller or equal key),
// delroot and clear, or indexed_heap's push, set, decrease, update, pop,
// erase (of a held item, or of any, which must say whether it was held) and
// init, and after every step checks it against a model: valid(), every
// entry of the item, key and position arrays, each popped item and, for
// indexed_heap, contains() for every item. Keys are drawn mostly from eight
// values, so ties, which decide which item leaves first, are the common
// case.
//
// Input: the first byte picks the heap: below 0x80, the family (CHeap,
// CHeapInx, CHeapInxDyn) by its value mod 3; from 0x80 on, by its value mod
// 4, indexed_heap with 32-bit keys (whose arrays must come out as
// CHeapInxDyn's do), or 64-bit keys ordered by std::less, by std::greater,
// or by a lambda that ignores as many low bits as the next byte says. Each
// later byte is an operation, some followed by an argument byte.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
using i64 = std::int64_t;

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

    // A 64-bit key: key() in the upper 32 bits and 0 or 1 in the lower, so
    // that ties stay common and a key cut to 32 bits would order wrongly;
    // key()'s extremes become the type's. Any 32-bit k times 2^32, plus 1,
    // lies within 64 bits: from -2^63 to 2^63 - 2^32 + 1.
    i64 wide_key() {
        const std::int32_t k = key();
        if (k == lo) return std::numeric_limits<i64>::min();
        if (k == hi) return std::numeric_limits<i64>::max();
        return i64{k} * (i64{1} << 32) + (next() & 1);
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
// strictly below. "Below" is Compare's order. It also keeps each array as the
// heap must leave it.
template <class Key, class Compare = std::less<Key>>
struct model {
    struct entry {
        Key key;
        std::int32_t item;
    };
    model(bool k, bool d, Compare c = Compare()) : keyed(k), dyn(d), comp(c) {}
    bool keyed, dyn;
    Compare comp;
    std::vector<entry> slot = std::vector<entry>(most + 1, entry{unset, unset});
    std::vector<Key> keys = std::vector<Key>(most, unset);
    std::vector<std::int32_t> pos = std::vector<std::int32_t>(most, unset);
    int count = 0;

    bool below(int a, int b) const { return comp(slot[a].key, slot[b].key); }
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
    void add(std::int32_t item, Key key) {
        ++count;
        slot[count] = {key, item};
        if (dyn) pos[item] = count;
        rise(count);
    }
    void mod(std::int32_t item, Key key) {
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
    // A new key either way: rises, or if it does not, sinks.
    void update(std::int32_t item, Key key) {
        const int s = pos[item];
        mod(item, key);
        if (pos[item] == s) sink(s);
    }
    // The last entry takes item's slot and rises, or if it does not, sinks;
    // item goes to the old last slot.
    void erase(std::int32_t item) {
        const int s = pos[item];
        exchange(s, count);
        --count;
        if (s > count) return;
        const std::int32_t moved = slot[s].item;
        rise(s);
        if (pos[moved] == s) sink(s);
    }
};

template <class H>
void run(input& in) {
    constexpr bool keyed = std::is_base_of_v<CHeapInx, H>;
    constexpr bool dyn = std::is_same_v<H, CHeapInxDyn>;
    model<std::int32_t> m{keyed, dyn};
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

// A key for indexed_heap<Key>.
template <class Key>
Key draw(input& in) {
    if constexpr (sizeof(Key) == sizeof(std::int32_t))
        return in.key();
    else
        return in.wide_key();
}

// k moved drop places toward the front of Compare's order, held within Key:
// down for every order here but std::greater.
template <class Key, class Compare>
Key toward_front(Key k, i64 drop) {
    constexpr i64 first = std::numeric_limits<Key>::min();
    constexpr i64 last = std::numeric_limits<Key>::max();
    if constexpr (std::is_same_v<Compare, std::greater<Key>>)
        return static_cast<Key>(k > last - drop ? last : k + drop);
    else
        return static_cast<Key>(k < first + drop ? first : k - drop);
}

// indexed_heap<Key, Compare> ordered by comp under the same operations in
// its own words: push, top and pop, decrease, and init for clear; with
// bit 3 of the operation byte set, update for decrease, erase for pop, and
// an erase of any item, held or not, for init; with bit 4 set, set of any
// item, held or not, for push.
// With 32-bit keys and std::less the model is CHeapInxDyn's, so the arrays
// must come out as that heap leaves them.
template <class Key, class Compare>
void run_indexed(input& in, Compare comp = Compare()) {
    model<Key, Compare> m(true, true, comp);
    std::vector<std::int32_t> items(most + 1, unset), pos(most, unset);
    std::vector<Key> keys(most, unset);
    mst::indexed_heap<Key, Compare> h(comp);
    h.init(items.data(), keys.data(), pos.data());

    while (!in.done()) {
        const std::uint8_t byte = in.next();
        const std::uint8_t op = byte & 7;
        const bool other = (byte & 8) != 0;
        if (op <= 2 && (byte & 16) != 0) { // set of any item
            const std::int32_t x = in.next() % most;
            const bool was = m.held(x);
            if (!was && m.count == most) continue;
            const Key k = draw<Key>(in);
            h.set(x, k);
            if (was) {
                m.update(x, k);
            } else {
                m.keys[x] = k;
                m.add(x, k);
            }
        } else if (op <= 2) { // push
            if (m.count == most) continue;
            std::int32_t x = in.next() % most;
            while (m.held(x)) x = (x + 1) % most;
            keys[x] = m.keys[x] = draw<Key>(in);
            h.push(x);
            m.add(x, keys[x]);
        } else if (op <= 4 && other) { // erase
            if (m.count == 0) continue;
            const std::int32_t x = m.slot[1 + in.next() % m.count].item;
            h.erase(x);
            m.erase(x);
        } else if (op <= 4) { // pop
            if (m.count == 0) continue;
            const std::int32_t t = h.top();
            for (int s = 1; s <= m.count; ++s)
                check(!comp(m.slot[s].key, keys[t]), "top() is not first in Compare's order");
            h.pop();
            check(t == m.pop(), "pop removed another item than the model");
        } else if (op <= 6 && other) { // update to any key
            if (m.count == 0) continue;
            const std::int32_t x = m.slot[1 + in.next() % m.count].item;
            const Key k = draw<Key>(in);
            h.update(x, k);
            m.update(x, k);
        } else if (op <= 6) { // decrease to an earlier or equal key
            if (m.count == 0) continue;
            const std::int32_t x = m.slot[1 + in.next() % m.count].item;
            const Key k = toward_front<Key, Compare>(keys[x], in.drop());
            h.decrease(x, k);
            m.mod(x, k);
        } else if (other) { // erase of any item: false, and nothing changed, when absent
            const std::int32_t x = in.next() % most;
            const bool was = m.held(x);
            check(h.erase(x) == was, "erase did not say whether the item was held");
            if (was) m.erase(x);
        } else { // init again: empty
            h.init(items.data(), keys.data(), pos.data());
            m.count = 0;
        }

        check(h.valid(), "valid() is false");
        check(h.size() == m.count, "size() differs from the model");
        check(h.empty() == (m.count == 0), "empty() differs from the model");
        check(items[0] == unset, "slot 0 was written");
        for (int s = 1; s <= most; ++s)
            check(items[s] == m.slot[s].item, "an item slot differs from the model");
        check(keys == m.keys, "the key array differs from the model");
        check(pos == m.pos, "the position array differs from the model");
        for (std::int32_t x = 0; x < most; ++x)
            check(h.contains(x) == m.held(x), "contains() differs from the model");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input in(data, size);
    const std::uint8_t first = in.next();
    if (first < 0x80) {
        switch (first % 3) {
        case 0: run<CHeap>(in); break;
        case 1: run<CHeapInx>(in); break;
        default: run<CHeapInxDyn>(in); break;
        }
    } else {
        switch ((first - 0x80) % 4) {
        case 0: run_indexed<std::int32_t, std::less<std::int32_t>>(in); break;
        case 1: run_indexed<i64, std::less<i64>>(in); break;
        case 2: run_indexed<i64, std::greater<i64>>(in); break;
        default: {
            const int shift = in.next() % 64;
            const auto coarse = [shift](i64 a, i64 b) { return (a >> shift) < (b >> shift); };
            run_indexed<i64>(in, coarse);
            break;
        }
        }
    }
    return 0;
}
