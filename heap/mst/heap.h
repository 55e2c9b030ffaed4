// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>

// A binary min-heap family that works in integer arrays owned by the caller.
//
//   CHeap        orders items by their own values;
//   CHeapInx     orders items by keys[item];
//   CHeapInxDyn  also keeps pos[item], the slot of each item, so that mod()
//                can lower an item's key without a search (decrease-key).
//
// Layout: the heap occupies slots 1..count of the item array; slot 0 is never
// read or written. The parent of slot s is s/2, its children 2s and 2s+1.
// Slots, counts and items are all std::int32_t.
//
// Invariants between operations, given no mod() to a greater key:
//   - heap order: comp(s, s/2) == 0 for every slot s in 2..count;
//   - CHeapInxDyn: pos[items[s]] == s for every slot s in 1..count;
//   - item entries past count and pos entries of removed items keep whatever
//     the last operation left there; nothing reads them.
// Ties: comparisons are strict, so an item never rises above an equal parent
// and sift-down prefers the left child when both children are equal.
//
// Cost, with n == count: add, delroot and mod O(log n) (one comp and at most
// one swap per level going up, two comps and at most one swap per level
// going down); up and down O(log n); init, clear and empty O(1); valid()
// O(n). Each comp and swap is one virtual call on a CHeap or CHeapInx, and a
// direct one on the final CHeapInxDyn. Nothing allocates.
//
// Overriding comp and swap: CHeap's up(), down() and delroot() reach them
// through the virtual table, so an override changes every sift. An override
// of comp(a, b) must return 1 exactly when the item at slot a is strictly
// smaller than the one at slot b in one strict weak order, else 0, and read
// nothing but slots 1..count and what they index. An override of swap(a, b)
// must exchange the items at slots a and b (CHeap::swap does) and may keep a
// side table in step; it must also do nothing harmful for a == b, which
// delroot() calls on a heap of one item.
//
// The heap never allocates and never learns the arrays' lengths. The caller
// keeps the arrays alive and sizes them: the item array one entry more than
// the most items held at once, the key and position arrays one entry more
// than the largest item. Keyed items must be non-negative, and an item's key
// must be stored before the item is added. Debug builds assert what the heap
// can see: count and the position map.
class CHeap {
public:
    std::int32_t* items = nullptr;
    std::int32_t count = 0;

    CHeap() = default;
    CHeap(const CHeap&) = default;
    CHeap& operator=(const CHeap&) = default;
    // A derived heap may be destroyed through a CHeap*.
    virtual ~CHeap() = default;

    // 1 when the item at slot a is strictly smaller than the one at slot b.
    virtual int comp(std::int32_t a, std::int32_t b) const { return items[a] < items[b] ? 1 : 0; }
    virtual void swap(std::int32_t a, std::int32_t b) {
        std::int32_t t = items[a];
        items[a] = items[b];
        items[b] = t;
    }

    // Binds the item array and empties the heap.
    void init(std::int32_t* item_array) {
        items = item_array;
        count = 0;
    }

    void clear() { count = 0; }
    int empty() const { return count == 0 ? 1 : 0; }

    // REQUIRES: count + 1 slots fit the item array.
    void add(std::int32_t x) { insert(*this, x); }

    // Removes the item at slot 1 and returns it; it stays in the item array
    // at slot count + 1, just past the heap.
    // REQUIRES: !empty().
    std::int32_t delroot() { return remove_root(*this); }

    // Sift-up; a slot of 1 or less moves nothing.
    // REQUIRES: i <= count.
    void up(std::int32_t i) { sift_up(*this, i); }

    // Sift-down.
    // REQUIRES: i >= 1.
    void down(std::int32_t i) { sift_down(*this, i); }

    // True when slots 1..count are in heap order.
    bool valid() const {
        if (count < 0) return false;
        for (std::int32_t s = 2; s <= count; ++s)
            if (comp(s, s / 2) != 0) return false;
        return true;
    }

protected:
    // The operations above, written once for any heap type H. CHeap's own
    // members pass *this as a CHeap&, so comp and swap go through the
    // virtual table; a final class passes itself, and then the compiler
    // binds them directly, whether or not it inlines the call.
    template <class H>
    static void insert(H& h, std::int32_t x) {
        ++h.count;
        h.items[h.count] = x;
        sift_up(h, h.count);
    }

    template <class H>
    static std::int32_t remove_root(H& h) {
        assert(h.count > 0 && "delroot on an empty heap");
        std::int32_t r = h.items[1];
        h.swap(1, h.count);
        --h.count;
        sift_down(h, 1);
        return r;
    }

    template <class H>
    static void sift_up(H& h, std::int32_t i) {
        assert(i <= h.count);
        while (i > 1) {
            std::int32_t p = i / 2;
            if (h.comp(i, p) != 1) break;
            h.swap(i, p);
            i = p;
        }
    }

    template <class H>
    static void sift_down(H& h, std::int32_t i) {
        assert(i >= 1);
        while (2 * i <= h.count) {
            std::int32_t c = 2 * i;
            if (c + 1 <= h.count && h.comp(c + 1, c) == 1) ++c;
            if (h.comp(c, i) != 1) break;
            h.swap(i, c);
            i = c;
        }
    }
};

class CHeapInx : public CHeap {
public:
    std::int32_t* keys = nullptr;

    int comp(std::int32_t a, std::int32_t b) const override {
        return keys[items[a]] < keys[items[b]] ? 1 : 0;
    }

    // Binds the item and key arrays and empties the heap.
    void init(std::int32_t* item_array, std::int32_t* key_array) {
        keys = key_array;
        CHeap::init(item_array);
    }
};

class CHeapInxDyn final : public CHeapInx {
public:
    std::int32_t* pos = nullptr;

    // Keeps the position map: both items are read before either is moved, so
    // swap(a, a) leaves the item's position at a.
    void swap(std::int32_t a, std::int32_t b) override {
        std::int32_t x = items[a];
        std::int32_t y = items[b];
        pos[x] = b;
        pos[y] = a;
        CHeap::swap(a, b);
    }

    // Stores key k for item x and sifts it up. A greater key is stored too,
    // but then heap order below x is no longer kept.
    // REQUIRES: x is in the heap.
    virtual void mod(std::int32_t x, std::int32_t k) {
        assert(x >= 0);
        assert(pos[x] >= 1 && pos[x] <= count && items[pos[x]] == x &&
               "mod of an item that is not in the heap");
        keys[x] = k;
        up(pos[x]);
    }

    // Binds the item, key and position arrays and empties the heap.
    void init(std::int32_t* item_array, std::int32_t* key_array, std::int32_t* pos_array) {
        pos = pos_array;
        CHeapInx::init(item_array, key_array);
    }

    // REQUIRES: x >= 0 and count + 1 slots fit the item array.
    void add(std::int32_t x) {
        assert(x >= 0);
        pos[x] = count + 1;
        insert(*this, x); // CHeap::add, bound to this class
    }

    // CHeap's delroot, up and down, each bound to this class's comp and swap:
    // no class derives from this one, so a call on it needs no lookup in the
    // virtual table, inlined or not. They do exactly what CHeap's do.
    std::int32_t delroot() { return remove_root(*this); }
    void up(std::int32_t i) { sift_up(*this, i); }
    void down(std::int32_t i) { sift_down(*this, i); }

    // True when the heap is in order and every held item's position is right.
    bool valid() const {
        if (!CHeap::valid()) return false;
        for (std::int32_t s = 1; s <= count; ++s)
            if (pos[items[s]] != s) return false;
        return true;
    }
};
