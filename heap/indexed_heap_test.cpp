// SPDX-License-Identifier: MIT
#include "mst/heap.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"

using namespace mst::test;
using mst::CHeapInxDyn;

namespace {

using ints = std::vector<std::int32_t>;
using i64 = std::int64_t;

// Items 0..most-1.
constexpr int most = 40;

// Position entries before the run: slot numbers in and around the heap's
// range, so that contains() must look past pos to answer for an item that
// was never pushed.
ints stale_positions(std::mt19937& rng) {
    ints pos(most);
    for (auto& p : pos) p = static_cast<std::int32_t>(rng() % (most + 4)) - 2;
    return pos;
}

// 64-bit keys that differ above bit 31, mostly from a few values, so that
// ties are common and a key cut to 32 bits would order wrongly; now and
// then an extreme of the type.
i64 wide_key(std::mt19937& rng, bool extremes) {
    const std::uint32_t r = rng();
    if (extremes && r % 16 == 0)
        return r % 32 == 0 ? std::numeric_limits<i64>::min() : std::numeric_limits<i64>::max();
    return (static_cast<i64>(r % 5) - 2) * (i64{1} << 33) + static_cast<i64>((r >> 8) % 3);
}

// A key type with no operator<: only its Compare orders it.
struct cost {
    i64 value;
};
struct cheaper {
    bool operator()(const cost& a, const cost& b) const { return a.value < b.value; }
};

// An order with state that a default-constructed copy would not have: keys
// that differ only below bit `shift` tie.
struct coarse {
    int shift = 0;
    bool operator()(i64 a, i64 b) const { return (a >> shift) < (b >> shift); }
};

std::int32_t pick(std::mt19937& rng, int n) { return static_cast<std::int32_t>(rng() % n); }

// Random push, pop, decrease (to an equal key about as often as to an
// earlier one), update (to any key), set (of any item, held or not, to any
// key) and erase (of a held item, or of any item, which must say whether
// it was held and, if not, change nothing) on indexed_heap<Key, Compare>
// ordered by comp, against a model that knows only which items are held and
// their keys; after every step: valid(), size(), empty(), contains() for
// every item, and that top() comes first. A removed item must stay just past
// the heap, its position naming that slot.
template <class Key, class Compare, class Draw>
void against_model(unsigned seed, int steps, Compare comp, Draw draw) {
    std::mt19937 rng(seed);
    ints items(most + 1, -1);
    std::vector<Key> keys(most, draw(rng));
    ints pos = stale_positions(rng);
    std::vector<bool> held(most, false);
    int count = 0;
    mst::indexed_heap<Key, Compare> h(comp);
    h.init(items.data(), keys.data(), pos.data());
    auto held_item = [&] {
        std::int32_t x = pick(rng, most);
        while (!held[x]) x = (x + 1) % most;
        return x;
    };
    auto removed = [&](std::int32_t x, const char* how, int step) {
        held[x] = false;
        --count;
        EXPECT_EQ(items[count + 1], x)
            << "step " << step << ": the " << how << " item stays just past the heap";
        EXPECT_EQ(pos[x], count + 1) << "step " << step << ": its position names that slot";
    };

    auto same = [](const Key& a, const Key& b, const Compare& c) { return !c(a, b) && !c(b, a); };
    for (int step = 0; step < steps; ++step) {
        const std::uint32_t op = rng() % 13;
        if (op < 3 && count < most) {
            std::int32_t x = pick(rng, most);
            while (held[x]) x = (x + 1) % most;
            keys[x] = draw(rng);
            h.push(x);
            held[x] = true;
            ++count;
        } else if (op >= 10 && op < 12) {
            const std::int32_t x = pick(rng, most);
            const Key k = draw(rng);
            if (!held[x] && count == most) continue;
            h.set(x, k);
            ASSERT_TRUE(same(keys[x], k, comp)) << "step " << step << ": key not stored";
            if (!held[x]) ++count;
            held[x] = true;
        } else if (op == 12) {
            const std::int32_t x = pick(rng, most);
            if (held[x]) {
                ASSERT_TRUE(h.erase(x)) << "step " << step << ": erase of held item " << x;
                removed(x, "erased", step);
            } else {
                // The heap writes through its pointers: a snapshot, not an alias.
                const auto before = std::make_pair(items, pos);
                ASSERT_FALSE(h.erase(x)) << "step " << step << ": erase of absent item " << x;
                ASSERT_EQ(std::make_pair(items, pos), before)
                    << "step " << step << ": erase of an absent item changed the arrays";
            }
        } else if (op < 5 && count > 0) {
            const std::int32_t t = h.top();
            h.pop();
            removed(t, "popped", step);
        } else if (op < 7 && count > 0) {
            const std::int32_t x = held_item();
            Key k = draw(rng);
            if (comp(keys[x], k)) k = keys[x]; // no later than the present key
            h.decrease(x, k);
        } else if (op < 9 && count > 0) {
            const std::int32_t x = held_item();
            const Key k = draw(rng);
            h.update(x, k);
            ASSERT_TRUE(same(keys[x], k, comp)) << "step " << step << ": key not stored";
        } else if (op == 9 && count > 0) {
            const std::int32_t x = held_item();
            ASSERT_TRUE(h.erase(x)) << "step " << step;
            removed(x, "erased", step);
        }

        ASSERT_TRUE(h.valid()) << "step " << step;
        ASSERT_EQ(h.size(), count) << "step " << step;
        ASSERT_EQ(h.empty(), count == 0);
        for (std::int32_t y = 0; y < most; ++y)
            ASSERT_EQ(h.contains(y), held[y]) << "step " << step << ", item " << y;
        if (count > 0) {
            const std::int32_t t = h.top();
            for (std::int32_t y = 0; y < most; ++y)
                ASSERT_FALSE(held[y] && comp(keys[y], keys[t]))
                    << "step " << step << ": item " << y << " comes before top() " << t;
        }
    }
}

struct model_case : row {
    enum {
        wide_less,
        wide_greater,
        int32_ties,
        no_operator_less,
        captured_shift,     // a lambda that captures how many low bits to ignore
        stateful_functor,   // coarse{34}, where coarse{} would order otherwise
        function_of_struct, // std::function over a struct key, descending by a captured flag
    } keys;
    unsigned seed;
};

class IndexedHeapModel : public testing::TestWithParam<model_case> {};

TEST_P(IndexedHeapModel, TopComesFirstAndContainsIsExact) {
    const model_case& c = GetParam();
    constexpr int steps = 3000;
    const auto wide = [](std::mt19937& r) { return wide_key(r, true); };
    switch (c.keys) {
    case model_case::wide_less: against_model<i64>(c.seed, steps, std::less<i64>(), wide); break;
    case model_case::wide_greater:
        against_model<i64>(c.seed, steps, std::greater<i64>(), wide);
        break;
    case model_case::int32_ties:
        against_model<std::int32_t>(c.seed, steps, std::less<std::int32_t>(), [](std::mt19937& r) {
            return static_cast<std::int32_t>(r() % 3);
        });
        break;
    case model_case::no_operator_less:
        against_model<cost>(c.seed, steps, cheaper(),
                            [](std::mt19937& r) { return cost{wide_key(r, true)}; });
        break;
    case model_case::captured_shift: {
        // Keys apart by less than 2^34 tie: wide_key's pairs 2^33 apart meet.
        const int shift = 34;
        const auto coarse = [shift](i64 a, i64 b) { return (a >> shift) < (b >> shift); };
        against_model<i64>(c.seed, steps, coarse, wide);
        break;
    }
    case model_case::stateful_functor: against_model<i64>(c.seed, steps, coarse{34}, wide); break;
    case model_case::function_of_struct: {
        const bool descending = true;
        const std::function<bool(const cost&, const cost&)> order = [descending](const cost& a,
                                                                                 const cost& b) {
            return descending ? b.value < a.value : a.value < b.value;
        };
        against_model<cost>(c.seed, steps, order,
                            [](std::mt19937& r) { return cost{wide_key(r, true)}; });
        break;
    }
    }
}

const model_case model_cases[] = {
    {{"WideKeysLess"}, model_case::wide_less, 1},
    {{"WideKeysLessAgain"}, model_case::wide_less, 2},
    {{"WideKeysGreater"}, model_case::wide_greater, 3},
    {{"WideKeysGreaterAgain"}, model_case::wide_greater, 4},
    {{"ThreeKeysOnly"}, model_case::int32_ties, 5},
    {{"KeyWithoutOperatorLess"}, model_case::no_operator_less, 6},
    {{"LambdaWithCapturedState"}, model_case::captured_shift, 7},
    {{"LambdaWithCapturedStateAgain"}, model_case::captured_shift, 8},
    {{"FunctorWithState"}, model_case::stateful_functor, 9},
    {{"StdFunctionOverStructKeys"}, model_case::function_of_struct, 10},
};
INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapModel, testing::ValuesIn(model_cases), row_name());

// The same operations on CHeapInxDyn and on indexed_heap, each spelled in
// its own interface. CHeapInxDyn has no update or erase: a caller changes
// its arrays in place, then calls up(i) and down(i).
void push(CHeapInxDyn& h, std::int32_t x) { h.add(x); }
std::int32_t pop(CHeapInxDyn& h) { return h.delroot(); }
void decrease(CHeapInxDyn& h, std::int32_t x, std::int32_t k) { h.mod(x, k); }
void update(CHeapInxDyn& h, std::int32_t x, std::int32_t k) {
    h.keys[x] = k;
    h.up(h.pos[x]);
    h.down(h.pos[x]);
}
// set(): update() for an item held, else the key stored and add().
void set(CHeapInxDyn& h, std::int32_t x, std::int32_t k) {
    const std::int32_t s = h.pos[x];
    if (s >= 1 && s <= h.count && h.items[s] == x) {
        update(h, x, k);
    } else {
        h.keys[x] = k;
        h.add(x);
    }
}
void erase(CHeapInxDyn& h, std::int32_t x) {
    const std::int32_t s = h.pos[x];
    const std::int32_t last = h.count--;
    const std::int32_t y = h.items[last];
    h.items[last] = x;
    h.pos[x] = last;
    if (s == last) return;
    h.items[s] = y;
    h.pos[y] = s;
    h.up(s);
    h.down(h.pos[y]);
}
template <class K, class C>
void push(mst::indexed_heap<K, C>& h, std::int32_t x) {
    h.push(x);
}
template <class K, class C>
std::int32_t pop(mst::indexed_heap<K, C>& h) {
    const std::int32_t x = h.top();
    h.pop();
    return x;
}
template <class K, class C>
void decrease(mst::indexed_heap<K, C>& h, std::int32_t x, K k) {
    h.decrease(x, k);
}
template <class K, class C>
void update(mst::indexed_heap<K, C>& h, std::int32_t x, K k) {
    h.update(x, k);
}
template <class K, class C>
void set(mst::indexed_heap<K, C>& h, std::int32_t x, K k) {
    h.set(x, k);
}
template <class K, class C>
void erase(mst::indexed_heap<K, C>& h, std::int32_t x) {
    h.erase(x);
}

// One heap of a twin run with arrays of its own; pos starts as given.
template <class H, class Key>
struct twin {
    explicit twin(const ints& start) : pos(start) { h.init(items.data(), keys.data(), pos.data()); }
    ints items = ints(most + 1, -1);
    std::vector<Key> keys = std::vector<Key>(most, Key());
    ints pos;
    H h;
};

// Random push, pop, decrease (to an equal key about as often as to an
// earlier one), update (to any key), set (of any item) and erase, the same
// on a and on b, b's
// key for each of a's keys k being to_b(k); keys are drawn from spread
// values, scale apart, and a decrease moves a key by forward * (0, 1 or 2) *
// scale. The two must leave the same arrays after every step: every slot
// (slot size() + 1 included), every position entry, every popped item, ties
// included.
template <class A, class KA, class B, class KB, class ToB>
void same_arrays(unsigned seed, int spread, KA scale, KA forward, ToB to_b) {
    std::mt19937 rng(seed);
    const ints start = stale_positions(rng);
    twin<A, KA> a(start);
    twin<B, KB> b(start);
    std::vector<bool> held(most, false);
    int count = 0;
    auto draw = [&] { return static_cast<KA>(static_cast<KA>(rng() % spread) * scale); };
    auto held_item = [&] {
        std::int32_t x = pick(rng, most);
        while (!held[x]) x = (x + 1) % most;
        return x;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::uint32_t op = rng() % 12;
        if (op >= 10) {
            const std::int32_t x = pick(rng, most);
            if (!held[x] && count == most) continue;
            const KA k = draw();
            set(a.h, x, k);
            set(b.h, x, to_b(k));
            if (!held[x]) ++count;
            held[x] = true;
        } else if (op < 3 && count < most) {
            std::int32_t x = pick(rng, most);
            while (held[x]) x = (x + 1) % most;
            a.keys[x] = draw();
            b.keys[x] = to_b(a.keys[x]);
            push(a.h, x);
            push(b.h, x);
            held[x] = true;
            ++count;
        } else if (op < 5 && count > 0) {
            const std::int32_t got = pop(a.h);
            ASSERT_EQ(got, pop(b.h)) << "step " << step;
            held[got] = false;
            --count;
        } else if (op < 7 && count > 0) {
            const std::int32_t x = held_item();
            const KA k = static_cast<KA>(a.keys[x] + forward * static_cast<KA>(rng() % 3) * scale);
            decrease(a.h, x, k);
            decrease(b.h, x, to_b(k));
        } else if (op < 9 && count > 0) {
            const std::int32_t x = held_item();
            const KA k = draw();
            update(a.h, x, k);
            update(b.h, x, to_b(k));
        } else if (count > 0) {
            const std::int32_t x = held_item();
            erase(a.h, x);
            erase(b.h, x);
            held[x] = false;
            --count;
        }
        ASSERT_EQ(a.items, b.items) << "step " << step;
        ASSERT_EQ(a.pos, b.pos) << "step " << step;
    }
}

struct twin_case : row {
    enum { int32_against_cheapinxdyn, greater_against_negated_less } heaps;
    unsigned seed;
    int spread; // keys drawn from this many values
};

class IndexedHeapTwin : public testing::TestWithParam<twin_case> {};

TEST_P(IndexedHeapTwin, LeaveTheSameArrays) {
    const twin_case& c = GetParam();
    if (c.heaps == twin_case::int32_against_cheapinxdyn) {
        same_arrays<mst::indexed_heap<std::int32_t>, std::int32_t, CHeapInxDyn, std::int32_t>(
            c.seed, c.spread, 1, -1, [](std::int32_t k) { return k; });
    } else {
        same_arrays<mst::indexed_heap<i64, std::greater<i64>>, i64, mst::indexed_heap<i64>, i64>(
            c.seed, c.spread, i64{1} << 40, 1, [](i64 k) { return -k; });
    }
}

const twin_case twin_cases[] = {
    {{"Int32AgainstCHeapInxDyn"}, twin_case::int32_against_cheapinxdyn, 11, 1000},
    {{"Int32AgainstCHeapInxDynManyTies"}, twin_case::int32_against_cheapinxdyn, 12, 3},
    {{"GreaterAgainstLessOnNegatedKeys"}, twin_case::greater_against_negated_less, 13, 1000},
    {{"GreaterAgainstLessOnNegatedKeysManyTies"}, twin_case::greater_against_negated_less, 14, 3},
};
INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapTwin, testing::ValuesIn(twin_cases), row_name());

// A heap of 13 broken in place at one slot: valid() must say so, wherever
// the slot is.
struct broken_case : row {
    bool position;     // the entry's position is wrong, else its key comes before its parent's
    std::int32_t slot; // 2, or 13: the last slot, in the deepest level
};

class IndexedHeapBroken : public testing::TestWithParam<broken_case> {};

TEST_P(IndexedHeapBroken, IsNotValid) {
    const broken_case& c = GetParam();
    ints items(14, -1), pos(13, 0);
    std::vector<i64> keys(13);
    for (std::int32_t x = 0; x < 13; ++x) keys[x] = i64{10} * (x + 1) << 32;
    mst::indexed_heap<i64> h;
    h.init(items.data(), keys.data(), pos.data());
    for (std::int32_t x = 0; x < 13; ++x) h.push(x);
    ASSERT_TRUE(h.valid());
    if (c.position)
        pos[items[c.slot]] = c.slot ^ 1; // the sibling's slot
    else
        keys[items[c.slot]] = keys[items[c.slot / 2]] - 1;
    EXPECT_FALSE(h.valid());
}

const broken_case broken_cases[] = {
    {{"OrderAtSlot2"}, false, 2},
    {{"OrderAtTheLastSlot"}, false, 13},
    {{"PositionAtSlot2"}, true, 2},
    {{"PositionAtTheLastSlot"}, true, 13},
};
INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapBroken, testing::ValuesIn(broken_cases), row_name());

TEST(IndexedHeap, ContainsOnlyWhatIsHeldWhateverPosHolds) {
    // pos zero-filled, as a fresh array is, but item 5's entry names slot 1.
    ints items(7, -1), pos(6, 0);
    std::vector<i64> keys = {50, 10, 40, 30, 20, 60};
    pos[5] = 1;
    mst::indexed_heap<i64> h;
    h.init(items.data(), keys.data(), pos.data());
    for (std::int32_t x : {1, 2, 3}) h.push(x);
    EXPECT_TRUE(h.contains(1) && h.contains(2) && h.contains(3));
    EXPECT_FALSE(h.contains(0)) << "pos[0] is 0, and slot 0 is never used";
    EXPECT_FALSE(h.contains(5)) << "slot 1 holds another item";

    h.pop(); // item 1, key 10, goes to slot 3, just past the heap
    EXPECT_FALSE(h.contains(1));
    EXPECT_EQ(pos[1], 3);
    h.push(4); // key 20: takes slot 3, then rises to the root
    EXPECT_EQ(h.top(), 4);
    EXPECT_EQ(pos[1], 3) << "a popped item's entry is left as it was";
    EXPECT_FALSE(h.contains(1)) << "slot 3 is back in the heap, holding item 3";
    EXPECT_TRUE(h.valid());
}

TEST(IndexedHeap, DecreaseToAnEqualKeyMovesNothing) {
    ints items(4, -1), pos(4, 0);
    std::vector<i64> keys = {0, 7, 7, 7};
    mst::indexed_heap<i64> h;
    h.init(items.data(), keys.data(), pos.data());
    for (std::int32_t x : {1, 2, 3}) h.push(x);
    h.decrease(3, 7);
    EXPECT_EQ(ints(items.begin() + 1, items.end()), (ints{1, 2, 3}));
    h.decrease(3, 6);
    EXPECT_EQ(ints(items.begin() + 1, items.end()), (ints{3, 2, 1}));
}

} // namespace

// The README's Dijkstra, built from the README's own text (heap/CMakeLists.txt
// links it): shortest distances from source, 64-bit, with set() in place of
// a push or a decrease.
using graph = std::vector<std::vector<std::pair<std::int32_t, std::int64_t>>>;
std::vector<std::int64_t> dijkstra(const graph& adj, std::int32_t source);

namespace {

TEST(IndexedHeap, DijkstraWith64BitDistancesMatchesBellmanFord) {
    std::mt19937 rng(21);
    for (int round = 0; round < 40; ++round) {
        const std::int32_t n = 1 + pick(rng, 30);
        graph adj(n);
        std::vector<std::pair<std::int32_t, std::pair<std::int32_t, i64>>> edges;
        for (int e = pick(rng, 4 * n); e > 0; --e) {
            const std::int32_t u = pick(rng, n), v = pick(rng, n);
            // Up to 2^40 each: paths pass the 32-bit range after a hop or two.
            const i64 w = static_cast<i64>(rng() % 3) << (rng() % 41);
            adj[u].push_back({v, w});
            edges.push_back({u, {v, w}});
        }
        const i64 unreached = std::numeric_limits<i64>::max();
        std::vector<i64> want(n, unreached);
        want[0] = 0;
        for (std::int32_t pass = 0; pass < n; ++pass)
            for (const auto& e : edges)
                if (want[e.first] != unreached &&
                    want[e.first] + e.second.second < want[e.second.first])
                    want[e.second.first] = want[e.first] + e.second.second;
        EXPECT_EQ(dijkstra(adj, 0), want) << "round " << round;
    }
}

} // namespace
