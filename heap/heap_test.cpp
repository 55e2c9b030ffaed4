// SPDX-License-Identifier: MIT
#include "mst/heap.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"

using namespace mst::test;
using mst::CHeap;
using mst::CHeapInx;
using mst::CHeapInxDyn;

// A derived heap may be destroyed through a CHeap*.
static_assert(std::has_virtual_destructor_v<CHeap>);
static_assert(std::has_virtual_destructor_v<CHeapInxDyn>);

namespace {

using ints = std::vector<std::int32_t>;

// Slots 1..n of an item array.
ints slots(const std::int32_t* items, int n) { return ints(items + 1, items + 1 + n); }

// A keyed heap over arrays of its own, sized for items 0..capacity-1. The
// arrays are filled with a marker so a test can see what the heap wrote.
struct keyed {
    static constexpr std::int32_t marker = -77;
    explicit keyed(int capacity)
        : items(capacity + 1, marker), keys(capacity, 0), pos(capacity, marker) {
        h.init(items.data(), keys.data(), pos.data());
    }
    ints items, keys, pos;
    CHeapInxDyn h;
};

TEST(CHeap, OrdersByValueAndLeavesRemovedItemsPastTheHeap) {
    ints items(4, 0);
    CHeap h;
    h.init(items.data());
    for (int x : {3, 1, 2}) h.add(x);
    EXPECT_EQ(slots(items.data(), 3), (ints{1, 3, 2}));
    EXPECT_TRUE(h.valid());

    ints out;
    while (!h.empty()) out.push_back(h.delroot());
    EXPECT_EQ(out, (ints{1, 2, 3}));
    // Each removed item went to the old last slot.
    EXPECT_EQ(slots(items.data(), 3), (ints{3, 2, 1}));
    EXPECT_EQ(items[0], 0) << "slot 0 is never written";
}

TEST(CHeap, HoldsNegativeAndExtremeValues) {
    ints items(6, 0);
    CHeap h;
    h.init(items.data());
    for (int x : {0, INT32_MAX, -5, INT32_MIN, -5}) h.add(x);
    ints out;
    while (!h.empty()) out.push_back(h.delroot());
    EXPECT_EQ(out, (ints{INT32_MIN, -5, -5, 0, INT32_MAX}));
}

// Fixed rows whose slot and position contents pin down the tie rules, since
// those decide the order in which equal keys leave the heap.
struct tie_case : row {
    ints add;                                // items, added in this order
    ints keys;                               // key of item 0, 1, ...
    std::int32_t mod_item = -1, mod_key = 0; // one mod after the adds, if any
    int pops = 0;                            // delroot calls after that
    ints popped;                             // what they return
    ints items_after;                        // slots 1..add.size() afterwards
    ints pos_after;                          // pos of items 0, 1, ... afterwards (empty: unchecked)
};

class HeapTies : public testing::TestWithParam<tie_case> {};

TEST_P(HeapTies, SlotsAndPositions) {
    const tie_case& c = GetParam();
    keyed k(static_cast<int>(c.keys.size()));
    std::copy(c.keys.begin(), c.keys.end(), k.keys.begin());
    for (auto x : c.add) {
        k.h.add(x);
        ASSERT_TRUE(k.h.valid());
    }
    if (c.mod_item >= 0) {
        k.h.mod(c.mod_item, c.mod_key);
        EXPECT_EQ(k.keys[c.mod_item], c.mod_key);
    }
    ints popped;
    for (int i = 0; i < c.pops; ++i) {
        popped.push_back(k.h.delroot());
        if (c.mod_key <= c.keys[std::max(c.mod_item, 0)]) {
            ASSERT_TRUE(k.h.valid());
        }
    }
    EXPECT_EQ(popped, c.popped);
    EXPECT_EQ(slots(k.items.data(), static_cast<int>(c.add.size())), c.items_after);
    if (!c.pos_after.empty()) {
        ints pos(k.pos.begin(), k.pos.begin() + static_cast<long>(c.pos_after.size()));
        EXPECT_EQ(pos, c.pos_after);
    }
    EXPECT_EQ(k.items[0], keyed::marker) << "slot 0 is never written";
}

// clang-format off
const tie_case tie_cases[] = {
    {{"one_item_keeps_position_one"}, {2}, {0, 0, 9}, -1, 0, 1, {2}, {2}, {keyed::marker, keyed::marker, 1}},
    {{"equal_keys_leave_in_slot_order"},
     {5, 3, 4}, {0, 0, 0, 7, 7, 7}, -1, 0, 3, {5, 4, 3}, {3, 4, 5},
     {keyed::marker, keyed::marker, keyed::marker, 1, 2, 3}},
    {{"equal_children_left_rises"}, {1, 2, 3, 4}, {0, 1, 5, 5, 9}, -1, 0, 1, {1}, {2, 4, 3, 1}, {}},
    {{"mod_to_the_root"},
     {1, 2, 3, 4, 5}, {0, 10, 20, 30, 40, 50}, 5, 5, 0, {}, {5, 1, 3, 4, 2},
     {keyed::marker, 2, 5, 3, 4, 1}},
    {{"mod_equal_to_parent_moves_nothing"},
     {1, 2, 3, 4, 5}, {0, 10, 20, 30, 40, 50}, 5, 20, 0, {}, {1, 2, 3, 4, 5},
     {keyed::marker, 1, 2, 3, 4, 5}},
    {{"mod_raising_a_key_stays_put"},
     {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, 1, 100, 1, {1}, {2, 4, 3, 5, 1}, {}},
    {{"item_zero_uses_entry_zero"},
     {2, 0, 1}, {3, 1, 2}, -1, 0, 3, {1, 2, 0}, {0, 2, 1}, {1, 3, 2}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Heap, HeapTies, testing::ValuesIn(tie_cases), row_name());

TEST(CHeapInxDyn, ClearEmptiesWithoutTouchingArrays) {
    keyed k(4);
    k.keys = {4, 3, 2, 1};
    for (int x : {0, 1, 2, 3}) k.h.add(x);
    const ints items = k.items, keys = k.keys, pos = k.pos;
    k.h.clear();
    EXPECT_EQ(k.h.empty(), 1);
    EXPECT_EQ(k.items, items);
    EXPECT_EQ(k.keys, keys);
    EXPECT_EQ(k.pos, pos);
    // init binds afresh and empties the heap too.
    k.h.add(2);
    k.h.init(k.items.data(), k.keys.data(), k.pos.data());
    EXPECT_EQ(k.h.empty(), 1);
}

TEST(CHeapInx, OrdersByKeyWithoutPositions) {
    ints items(5, 0), keys = {40, 10, 30, 20};
    CHeapInx h;
    h.init(items.data(), keys.data());
    for (int x : {0, 1, 2, 3}) h.add(x);
    ints out;
    while (!h.empty()) out.push_back(h.delroot());
    EXPECT_EQ(out, (ints{1, 3, 2, 0}));
}

// The three classes over arrays of their own, bound as each class binds.
enum class family { plain, keyed, positioned };

const char* name_of(family f) {
    switch (f) {
    case family::plain: return "CHeap";
    case family::keyed: return "CHeapInx";
    case family::positioned: return "CHeapInxDyn";
    }
    return "";
}

// Items 0..n-1 (for CHeap: the values keys[0..n-1]) added in order, so
// that with keys ascending item i sits at slot i + 1.
template <class H>
struct filled {
    static constexpr bool plain = !std::is_base_of_v<CHeapInx, H>;
    explicit filled(const ints& k)
        : n(static_cast<int>(k.size())), items(n + 1, -1), keys(k), pos(n, -1) {
        if constexpr (std::is_same_v<H, CHeapInxDyn>)
            h.init(items.data(), keys.data(), pos.data());
        else if constexpr (!plain)
            h.init(items.data(), keys.data());
        else
            h.init(items.data());
        for (std::int32_t i = 0; i < n; ++i) h.add(plain ? keys[i] : i);
    }
    // The key of the entry at slot s, changed in place: no sift.
    std::int32_t& key_at(std::int32_t s) { return plain ? items[s] : keys[items[s]]; }
    int n;
    ints items, keys, pos;
    H h;
};

// Slots 1..6 keyed 10, 20, 30, 50, 40, 60: slots 1 and 2 have two children
// (slot 2's right one the smaller), slot 3 has one (slot 6).
const ints six = {10, 20, 30, 50, 40, 60};

// A key changed in place, then up(slot) or down(slot), as a caller that
// keeps its own keys does after changing one.
struct resift_case : row {
    family heap;
    std::int32_t slot, key; // the slot whose key changes, and the new key
    bool up;                // up(slot), else down(slot)
    ints from;              // for each slot afterwards, the slot its entry held before
};

template <class H>
void resift(const resift_case& c) {
    filled<H> f(six);
    ASSERT_EQ(slots(f.items.data(), 6), (filled<H>::plain ? six : ints{0, 1, 2, 3, 4, 5}));
    f.key_at(c.slot) = c.key;
    if (c.up)
        f.h.up(c.slot);
    else
        f.h.down(c.slot);
    ints want;
    for (std::int32_t s : c.from) {
        const std::int32_t k = s == c.slot ? c.key : six[s - 1];
        want.push_back(filled<H>::plain ? k : s - 1);
    }
    EXPECT_EQ(slots(f.items.data(), 6), want);
    EXPECT_TRUE(f.h.valid());
    EXPECT_EQ(f.h.count, 6);
}

class HeapResift : public testing::TestWithParam<resift_case> {};

TEST_P(HeapResift, PutsTheChangedEntryInPlace) {
    const resift_case& c = GetParam();
    switch (c.heap) {
    case family::plain: resift<CHeap>(c); break;
    case family::keyed: resift<CHeapInx>(c); break;
    case family::positioned: resift<CHeapInxDyn>(c); break;
    }
}

std::vector<resift_case> resift_cases() {
    // clang-format off
    const resift_case moves[] = {
        {{"down_one_child"}, family::plain, 3, 70, false, {1, 2, 6, 4, 5, 3}},
        {{"down_one_child_equal_stays"}, family::plain, 3, 60, false, {1, 2, 3, 4, 5, 6}},
        {{"down_two_children_right_smaller"}, family::plain, 2, 55, false, {1, 5, 3, 4, 2, 6}},
        {{"down_two_children_two_levels"}, family::plain, 1, 100, false, {2, 5, 3, 4, 1, 6}},
        {{"down_two_children_equal_stays"}, family::plain, 2, 40, false, {1, 2, 3, 4, 5, 6}},
        {{"up_one_child"}, family::plain, 3, 5, true, {3, 2, 1, 4, 5, 6}},
        {{"up_two_children"}, family::plain, 2, 5, true, {2, 1, 3, 4, 5, 6}},
        {{"up_two_children_equal_stays"}, family::plain, 2, 10, true, {1, 2, 3, 4, 5, 6}},
    };
    // clang-format on
    std::vector<resift_case> all;
    for (family f : {family::plain, family::keyed, family::positioned})
        for (resift_case c : moves) {
            c.heap = f;
            c.name = std::string(name_of(f)) + "_" + c.name;
            all.push_back(c);
        }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Heap, HeapResift, testing::ValuesIn(resift_cases()), row_name());

// A heap of 13 broken in place at one slot: valid() must say so, wherever
// the slot is.
struct broken_case : row {
    family heap;
    bool position;     // the entry's position is wrong, else its key is below its parent's
    std::int32_t slot; // 2, or 13: the last slot, in the deepest level
};

template <class H>
void broken(const broken_case& c) {
    ints keys;
    for (std::int32_t i = 0; i < 13; ++i) keys.push_back(10 * (i + 1));
    filled<H> f(keys);
    ASSERT_TRUE(f.h.valid());
    if (c.position) {
        // The sibling's slot.
        if constexpr (std::is_same_v<H, CHeapInxDyn>) f.pos[f.items[c.slot]] = c.slot ^ 1;
    } else {
        f.key_at(c.slot) = f.key_at(c.slot / 2) - 1;
    }
    EXPECT_FALSE(f.h.valid());
}

class HeapBroken : public testing::TestWithParam<broken_case> {};

TEST_P(HeapBroken, IsNotValid) {
    const broken_case& c = GetParam();
    switch (c.heap) {
    case family::plain: broken<CHeap>(c); break;
    case family::keyed: broken<CHeapInx>(c); break;
    case family::positioned: broken<CHeapInxDyn>(c); break;
    }
}

// clang-format off
const broken_case broken_cases[] = {
    {{"CHeap_order_at_slot_2"}, family::plain, false, 2},
    {{"CHeap_order_at_the_last_slot"}, family::plain, false, 13},
    {{"CHeapInx_order_at_slot_2"}, family::keyed, false, 2},
    {{"CHeapInx_order_at_the_last_slot"}, family::keyed, false, 13},
    {{"CHeapInxDyn_order_at_slot_2"}, family::positioned, false, 2},
    {{"CHeapInxDyn_order_at_the_last_slot"}, family::positioned, false, 13},
    {{"CHeapInxDyn_position_at_slot_2"}, family::positioned, true, 2},
    {{"CHeapInxDyn_position_at_the_last_slot"}, family::positioned, true, 13},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Heap, HeapBroken, testing::ValuesIn(broken_cases), row_name());

// A reference that knows nothing of heaps: the least key by a scan, ties
// broken by nothing, so only keys are compared.
TEST(CHeapInxDyn, MatchesNaiveScanOnRandomPrimLikeRuns) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const int n = 1 + static_cast<int>(rng() % 300);
        keyed k(n);
        std::uniform_int_distribution<std::int32_t> key(-50, 50);
        std::vector<bool> held(n, true);
        for (int i = 0; i < n; ++i) k.keys[i] = key(rng);
        ints order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int x : order) k.h.add(x);
        ASSERT_TRUE(k.h.valid()) << "seed " << seed;

        int left = n;
        while (left > 0) {
            // Lower a few held keys, as Prim's relaxations do.
            for (int j = static_cast<int>(rng() % 4); j > 0; --j) {
                int x = static_cast<int>(rng() % n);
                if (!held[x]) continue;
                std::int32_t lower = k.keys[x] - static_cast<std::int32_t>(rng() % 20);
                k.h.mod(x, lower);
                ASSERT_TRUE(k.h.valid()) << "seed " << seed;
            }
            std::int32_t least = INT32_MAX;
            for (int i = 0; i < n; ++i)
                if (held[i]) least = std::min(least, k.keys[i]);
            std::int32_t got = k.h.delroot();
            ASSERT_TRUE(held[got]) << "seed " << seed << ": item returned twice";
            ASSERT_EQ(k.keys[got], least) << "seed " << seed;
            held[got] = false;
            --left;
            ASSERT_EQ(k.h.count, left);
            ASSERT_TRUE(k.h.valid()) << "seed " << seed;
        }
        EXPECT_EQ(k.h.empty(), 1);
    }
}

// Odd seeds draw from the whole 32-bit range; even seeds from 1 to 8 values
// near 0, so that equal values meet as parent and child all the time and a
// comparison that is not strict breaks valid().
TEST(CHeap, MatchesSortOnRandomSequences) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const int n = static_cast<int>(rng() % 500);
        const std::uint32_t distinct = 1 + seed / 2 % 8;
        ints items(n + 1, 0), values(n);
        for (auto& v : values)
            v = seed % 2 ? static_cast<std::int32_t>(rng())
                         : static_cast<std::int32_t>(rng() % distinct) - 3;
        CHeap h;
        h.init(items.data());
        for (auto v : values) {
            h.add(v);
            ASSERT_TRUE(h.valid()) << "seed " << seed;
        }
        ints out;
        while (!h.empty()) {
            out.push_back(h.delroot());
            ASSERT_TRUE(h.valid()) << "seed " << seed;
        }
        std::sort(values.begin(), values.end());
        EXPECT_EQ(out, values) << "seed " << seed;
    }
}

// CHeapInxDyn as the exchange-per-level path runs it: CHeap's sifts through
// the virtual comp and swap, the position map kept by swap. The hole sifts
// must leave every array exactly as this does.
class exchanging : public CHeapInx {
public:
    std::int32_t* pos = nullptr;
    void swap(std::int32_t a, std::int32_t b) override {
        const std::int32_t x = items[a];
        const std::int32_t y = items[b];
        pos[x] = b;
        pos[y] = a;
        CHeap::swap(a, b);
    }
    void init(std::int32_t* i, std::int32_t* k, std::int32_t* p) {
        pos = p;
        CHeapInx::init(i, k);
    }
    void add(std::int32_t x) {
        pos[x] = count + 1;
        CHeap::add(x);
    }
    void mod(std::int32_t x, std::int32_t k) {
        keys[x] = k;
        CHeap::up(pos[x]);
    }
};

// The same result as mst::detail::down() from a hole at slot i, by Floyd's
// method: the hole descends to a leaf along the smaller children (one
// comparison per level, no exit that depends on x), then x climbs back while
// not strictly above the item over it, so that an item equal to x stays
// above x, as it does with exchanges. Needs heap order below i, which down()
// does not.
// REQUIRES: 1 <= i; slots i..n in heap order; 2n fits std::int32_t.
template <class V, class T>
std::int32_t floyd(V& v, std::int32_t i, T x, std::int32_t n) {
    const std::int32_t top = i;
    while (2 * i <= n) {
        const std::int32_t c = mst::detail::child(v, i, n);
        v.put(i, v.item(c));
        i = c;
    }
    const auto kx = v.key(x);
    while (i > top) {
        const auto y = v.item(i / 2);
        if (v.key(y) < kx) break;
        v.put(i, y);
        i /= 2;
    }
    v.put(i, x);
    return i;
}

// delroot by Floyd's method over the same arrays.
struct floyd_heap {
    std::int32_t *items = nullptr, *keys = nullptr, *pos = nullptr;
    std::int32_t count = 0;
    std::int32_t item(std::int32_t s) const { return items[s]; }
    std::int32_t key(std::int32_t x) const { return keys[x]; }
    void put(std::int32_t s, std::int32_t x) const {
        items[s] = x;
        pos[x] = s;
    }
    void add(std::int32_t x) {
        pos[x] = ++count;
        items[count] = x;
        mst::detail::up(*this, count, x);
    }
    void mod(std::int32_t x, std::int32_t k) {
        keys[x] = k;
        mst::detail::up(*this, pos[x], x);
    }
    std::int32_t delroot() {
        const std::int32_t r = items[1];
        const std::int32_t x = items[count];
        items[count] = r;
        pos[r] = count;
        if (--count > 0) floyd(*this, 1, x, count);
        return r;
    }
};

// Random sequences of add, mod (to a lower key) and delroot on three copies
// of the same arrays; after every step all three must hold the same items
// in every slot (past count too), the same positions and the same keys.
struct same_case : row {
    int items;      // item values 0..items-1
    int keys;       // keys drawn from 0..keys-1: few keys, many ties
    int add_weight; // of every 8 steps, about this many are adds
    bool prim;      // add every item at one key first, then only mod and delroot
};

class HoleSifts : public testing::TestWithParam<same_case> {};

TEST_P(HoleSifts, LeaveEveryArrayAsExchangesDo) {
    const same_case& c = GetParam();
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        const int n = c.items;
        ints ia(n + 1, -1), ib(n + 1, -1), ic(n + 1, -1);
        ints ka(n, 0), pa(n, -1), pb(n, -1), pc(n, -1);
        ints kb, kc;
        exchanging a;
        CHeapInxDyn b;
        floyd_heap f;
        a.init(ia.data(), ka.data(), pa.data());
        std::vector<bool> held(n, false);
        ints out; // items not in the heap
        for (int i = 0; i < n; ++i) out.push_back(i);
        auto key = [&] { return static_cast<std::int32_t>(rng() % c.keys) - c.keys / 2; };
        if (c.prim)
            for (auto& k : ka) k = c.keys;
        kb = ka;
        kc = ka;
        b.init(ib.data(), kb.data(), pb.data());
        f.items = ic.data(), f.keys = kc.data(), f.pos = pc.data();

        auto add = [&](std::int32_t x) {
            if (!c.prim) ka[x] = kb[x] = kc[x] = key();
            a.add(x), b.add(x), f.add(x);
            held[x] = true;
        };
        if (c.prim) {
            for (int x = 0; x < n; ++x) add(x);
            out.clear();
        }
        for (int step = 0; step < 6 * n; ++step) {
            const auto op = static_cast<int>(rng() % 8);
            std::string what;
            if (!out.empty() && (a.count == 0 || op < c.add_weight)) {
                const auto j = rng() % out.size();
                const std::int32_t x = out[j];
                out.erase(out.begin() + static_cast<long>(j));
                add(x);
                what = "add " + std::to_string(x);
            } else if (a.count > 0 && op % 2 == 0) {
                const std::int32_t x = ia[1 + rng() % static_cast<unsigned>(a.count)];
                const std::int32_t k = ka[x] - static_cast<std::int32_t>(rng() % 4);
                a.mod(x, k), b.mod(x, k), f.mod(x, k);
                what = "mod " + std::to_string(x) + " to " + std::to_string(k);
            } else if (a.count > 0) {
                const std::int32_t x = a.delroot();
                ASSERT_EQ(b.delroot(), x) << "seed " << seed << " step " << step;
                ASSERT_EQ(f.delroot(), x) << "seed " << seed << " step " << step;
                held[x] = false;
                out.push_back(x);
                what = "delroot";
            } else {
                break;
            }
            ASSERT_EQ(b.count, a.count) << what;
            ASSERT_EQ(f.count, a.count) << what;
            ASSERT_EQ(ib, ia) << "seed " << seed << " step " << step << ": " << what;
            ASSERT_EQ(pb, pa) << "seed " << seed << " step " << step << ": " << what;
            ASSERT_EQ(kb, ka) << "seed " << seed << " step " << step << ": " << what;
            ASSERT_EQ(ic, ia) << "floyd, seed " << seed << " step " << step << ": " << what;
            ASSERT_EQ(pc, pa) << "floyd, seed " << seed << " step " << step << ": " << what;
            ASSERT_TRUE(b.valid()) << what;
        }
    }
}

// clang-format off
const same_case same_cases[] = {
    {{"distinct_keys"}, 200, 1 << 30, 4, false},
    {{"few_keys_many_ties"}, 200, 3, 4, false},
    {{"one_key"}, 64, 1, 4, false},
    {{"prim_like"}, 300, 8, 0, true},
    {{"one_item"}, 1, 5, 4, false},
    {{"small_heaps_grow_and_shrink"}, 9, 4, 3, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Heap, HoleSifts, testing::ValuesIn(same_cases), row_name());

#ifndef NDEBUG
TEST(HeapDeathTest, DebugBuildsRefuseCallsOutsideTheGuarantees) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    keyed k(3);
    EXPECT_DEATH(k.h.delroot(), "empty heap");
    k.h.add(1);
    EXPECT_DEATH(k.h.mod(2, 0), "not in the heap");
    k.h.delroot();
    EXPECT_DEATH(k.h.mod(1, 0), "not in the heap");
}
#endif

} // namespace
