// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#ifdef MST_HEAP_CHECKS
#include <cstdio>
#include <cstdlib>
#endif

// The header's version: a minor step may add to the interface and change
// what mst::detail holds; a major step may change the interface.
#define MST_HEAP_VERSION_MAJOR 0
#define MST_HEAP_VERSION_MINOR 3

// A binary min-heap family that works in integer arrays owned by the caller.
//
//   CHeap        orders items by their own values;
//   CHeapInx     orders items by keys[item];
//   CHeapInxDyn  also keeps pos[item], the slot of each item, so that mod()
//                can lower an item's key without a search (decrease-key).
//
// and, for other programs, mst::indexed_heap<Key, Compare> (at the end):
// CHeapInxDyn's heap for keys of any type that Compare orders, with the
// same sifts, and so the same arrays, and no virtual call.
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
// O(n). Each comp and swap is one virtual call on a CHeap or CHeapInx. The
// final CHeapInxDyn calls neither: its sifts move a hole (mst::detail below),
// one write of an item and its position per level instead of an exchange,
// with the same arrays after every operation. Nothing allocates.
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
//
// Shapes the interface fixes on purpose, and what they ask of a caller: the
// classes live in namespace mst (a program names them through using-
// declarations), and their names stay as they are. add() and init() are not
// virtual, and CHeapInxDyn's hide CHeap's and CHeapInx's: CHeapInxDyn::add
// keeps the position map, which an add through a CHeap& or CHeapInx& would
// silently skip, so add and bind through the object's own class. comp and
// swap are virtual, and so is CHeapInxDyn's mod.

// Two namespace blocks, not `namespace mst::detail`, which needs C++17: the
// header stays C++11.
namespace mst {
namespace detail {

// What follows in mst::detail is not part of the interface: it may change
// in any release.
//
// Sifts that move a hole instead of exchanging per level: the travelling
// item is held aside, each item it passes is written once, one level
// further, and the item itself once, where it stops. The arrays come out as
// the exchanges would leave them, ties included: an item rises only above a
// strictly greater one, and sinks only below a strictly smaller child, the
// right child only when strictly smaller than the left.
//
// They work on any layout through a view v that offers
//   v.item(s)     the item at slot s (an integer, or any value that the
//                 view's key() and put() take, such as an item with its
//                 key beside it);
//   v.key(x)      x's key, ordered by <;
//   v.put(s, x)   x at slot s (and, in an indexed heap, s as x's position).
// Slots are 1-based, s's parent is s/2, its children 2s and 2s+1, and the
// heap holds slots 1..n. Each returns the slot where x comes to rest.
// CHeapInxDyn and indexed_heap run these and nothing else.

// x, taken out of slot i (a hole now), rises while strictly below the item
// at the parent slot. Writes nothing when x stays at i, as an exchange
// would not.
// REQUIRES: 1 <= i.
template <class V, class T>
std::int32_t up(V& v, std::int32_t i, T x) {
    const auto kx = v.key(x);
    if (i <= 1 || !(kx < v.key(v.item(i / 2)))) return i;
    do {
        v.put(i, v.item(i / 2));
        i /= 2;
    } while (i > 1 && kx < v.key(v.item(i / 2)));
    v.put(i, x);
    return i;
}

// Picks the child of slot i that an exchange would take: the right one
// only when it is strictly smaller.
// REQUIRES: 2i <= n.
template <class V>
std::int32_t child(V& v, std::int32_t i, std::int32_t n) {
    std::int32_t c = 2 * i;
    if (c < n && v.key(v.item(c + 1)) < v.key(v.item(c))) ++c;
    return c;
}

// Does nothing: down()'s default for `ahead`.
struct no_ahead {
    void operator()(std::int32_t, std::int32_t) const {}
};

// x, taken out of slot i, sinks while a child is strictly smaller: two
// comparisons per level (one where the right child is missing).
// With place_always false, nothing is written when x stays at i.
// ahead(i, n) is called at each level before slot i's children are
// compared, so that a layout that does not fit the caches can fetch what
// the next level reads.
// REQUIRES: 1 <= i; 2n fits std::int32_t.
template <class V, class T, class A>
std::int32_t down(V& v, std::int32_t i, T x, std::int32_t n, bool place_always, A ahead) {
    const auto kx = v.key(x);
    const std::int32_t first = i;
    while (2 * i <= n) {
        ahead(i, n);
        const std::int32_t c = child(v, i, n);
        const auto y = v.item(c);
        if (!(v.key(y) < kx)) break;
        v.put(i, y);
        i = c;
    }
    if (place_always || i != first) v.put(i, x);
    return i;
}

template <class V, class T>
std::int32_t down(V& v, std::int32_t i, T x, std::int32_t n, bool place_always = true) {
    return down(v, i, x, n, place_always, no_ahead());
}

// A key as the sifts compare it, with <, through an ordering c: a copy of a
// key that is small and trivially copied, which stays in a register (held
// by address it would be read again after every write to the arrays, which
// may alias it), or else the key's address, so that nothing is copied.
template <class Key, class Compare,
          bool copy = std::is_trivially_copyable<Key>::value && sizeof(Key) <= 2 * sizeof(void*)>
struct ordered {
    static ordered of(const Key& k, const Compare& c) { return ordered{k, &c}; }
    bool operator<(const ordered& o) const { return (*comp)(key, o.key); }
    Key key;
    const Compare* comp;
};
template <class Key, class Compare>
struct ordered<Key, Compare, false> {
    static ordered of(const Key& k, const Compare& c) { return ordered{&k, &c}; }
    bool operator<(const ordered& o) const { return (*comp)(*key, *o.key); }
    const Key* key;
    const Compare* comp;
};

// Adds x at slot n, the heap holding slots 1..n-1 so far, and lets it rise
// (CHeap::add).
// REQUIRES: 1 <= n.
template <class V, class T>
void push(V& v, std::int32_t n, T x) {
    v.put(n, x);
    up(v, n, x);
}

// Removes the item at slot 1 of a heap of n items and returns it. It goes
// to slot n, just past the n - 1 items left (and, in an indexed heap, names
// that slot as its position), where CHeap::delroot's exchange of slots 1
// and n leaves it; the last item sinks from slot 1.
// ahead is down()'s.
// REQUIRES: 1 <= n.
template <class V, class A>
auto pop(V& v, std::int32_t n, A ahead) -> typename std::decay<decltype(v.item(1))>::type {
    const auto r = v.item(1);
    const auto x = v.item(n);
    v.put(n, r);
    if (n > 1) down(v, 1, x, n - 1, true, ahead);
    return r;
}

template <class V>
auto pop(V& v, std::int32_t n) -> typename std::decay<decltype(v.item(1))>::type {
    return pop(v, n, no_ahead());
}

} // namespace detail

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
    void add(std::int32_t x) {
        ++count;
        items[count] = x;
        up(count);
    }

    // Removes the item at slot 1 and returns it; it stays in the item array
    // at slot count + 1, just past the heap.
    // REQUIRES: !empty().
    std::int32_t delroot() {
        assert(count > 0 && "delroot on an empty heap");
        std::int32_t r = items[1];
        swap(1, count);
        --count;
        down(1);
        return r;
    }

    // Sift-up; a slot of 1 or less moves nothing.
    // REQUIRES: i <= count.
    void up(std::int32_t i) {
        assert(i <= count);
        while (i > 1) {
            std::int32_t p = i / 2;
            if (comp(i, p) != 1) break;
            swap(i, p);
            i = p;
        }
    }

    // Sift-down.
    // REQUIRES: i >= 1.
    void down(std::int32_t i) {
        assert(i >= 1);
        while (2 * i <= count) {
            std::int32_t c = 2 * i;
            if (c + 1 <= count && comp(c + 1, c) == 1) ++c;
            if (comp(c, i) != 1) break;
            swap(i, c);
            i = c;
        }
    }

    // True when slots 1..count are in heap order.
    bool valid() const {
        if (count < 0) return false;
        for (std::int32_t s = 2; s <= count; ++s)
            if (comp(s, s / 2) != 0) return false;
        return true;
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
        view v{*this};
        mst::detail::push(v, ++count, x);
    }

    // CHeap's delroot, up and down, with the same result in every array
    // (the same items in every slot, slot count + 1 included, the same
    // positions, the same ties), reached by moving a hole instead of
    // exchanging per level: no class derives from this one, so no override
    // of comp or swap is bypassed. delroot leaves the removed item at slot
    // count + 1, its position naming that slot, as the exchange does.
    // REQUIRES (delroot): !empty(). (up): i <= count. (down): i >= 1.
    std::int32_t delroot() {
        assert(count > 0 && "delroot on an empty heap");
        view v{*this};
        return mst::detail::pop(v, count--);
    }
    void up(std::int32_t i) {
        assert(i <= count);
        view v{*this};
        if (i > 1) mst::detail::up(v, i, items[i]);
    }
    void down(std::int32_t i) {
        assert(i >= 1);
        view v{*this};
        if (2 * i <= count) mst::detail::down(v, i, items[i], count, false);
    }

    // The arrays as the hole sifts see them.
    struct view {
        CHeapInxDyn& h;
        std::int32_t item(std::int32_t s) const { return h.items[s]; }
        std::int32_t key(std::int32_t x) const { return h.keys[x]; }
        void put(std::int32_t s, std::int32_t x) const {
            h.items[s] = x;
            h.pos[x] = s;
        }
    };

    // True when the heap is in order and every held item's position is right.
    bool valid() const {
        if (!CHeap::valid()) return false;
        for (std::int32_t s = 1; s <= count; ++s)
            if (pos[items[s]] != s) return false;
        return true;
    }
};

// With MST_HEAP_CHECKS, indexed_heap's preconditions are checked in every
// build (see there); without it they are asserted.
#ifdef MST_HEAP_CHECKS
#define MST_HEAP_REQUIRE(ok, line) ((ok) ? static_cast<void>(0) : ::mst::detail::fail(line))
#else
#define MST_HEAP_REQUIRE(ok, line) assert((ok) && (line))
#endif

namespace detail {

#ifdef MST_HEAP_CHECKS
// Writes the broken rule as one line to standard error and ends the program.
[[noreturn]] inline void fail(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    std::abort();
}
#endif

// Whether a class may not be derived from (std::is_final is C++14).
#ifdef __cpp_lib_is_final
template <class T>
struct final_class : std::is_final<T> {};
#else
template <class T>
struct final_class : std::integral_constant<bool, __is_final(T)> {};
#endif

// Whether c orders nothing: an empty std::function or a null pointer to
// function. Any other comparator always orders.
template <class C>
bool empty_order(const C&) {
    return false;
}
template <class R, class... A>
bool empty_order(R (*const& c)(A...)) {
    return c == nullptr;
}
template <class S>
bool empty_order(const std::function<S>& c) {
    return !c;
}

template <class C>
struct function_pointer
    : std::integral_constant<bool,
                             std::is_pointer<C>::value &&
                                 std::is_function<typename std::remove_pointer<C>::type>::value> {};

// Holds a comparator: as a base when it is an empty class that may be
// derived from, so that it takes no room (C++11 has no
// [[no_unique_address]]), or else as a member. Copying and assigning follow
// the comparator's own.
template <class C, bool empty = (std::is_class<C>::value && std::is_empty<C>::value &&
                                 !final_class<C>::value)>
class compare_box : private C {
public:
    compare_box() = default;
    explicit compare_box(C c) : C(std::move(c)) {}
    const C& comp() const { return *this; }
};
template <class C>
class compare_box<C, false> {
public:
    // Only for a comparator that has a default (a function pointer's is
    // null), so that a heap over a lambda that captures has no default
    // constructor at all.
    template <class D = C,
              class = typename std::enable_if<std::is_default_constructible<D>::value>::type>
    compare_box() : c_() {}
    explicit compare_box(C c) : c_(std::move(c)) {}
    const C& comp() const { return c_; }

private:
    C c_;
};

} // namespace detail

// A binary heap with decrease-key over arrays the caller owns, for keys of
// any type: CHeapInxDyn's heap, with the order given by a Compare object and
// no virtual call. It runs the very sifts CHeapInxDyn runs (mst::detail), so
// the two leave the same item in every slot, the same positions and the
// same order between equal keys. A max-heap is
// indexed_heap<Key, std::greater<Key>>.
//
// Arrays: items[s] is the item at slot s, the heap holding slots
// 1..size() (slot 0 is never touched); keys[x] is item x's key; pos[x] is
// x's slot. The caller sizes them (items one entry more than the most items
// held at once; keys and pos one entry more than the largest item), keeps
// them alive, stores an item's key before pushing it (set() stores it
// itself), and gives every pos entry some value before the first
// contains(), push(), set() or erase() of its item (any value: zeros, or
// what an earlier run left). Items are non-negative.
//
// Compare: a strict weak order on Key, the same for as long as the heap
// holds items: a comparator that reads state outside the keys (another
// array, say) must not see that state change while the items it orders
// are in the heap. The heap keeps a copy: default-constructed, or the one
// given to the constructor, so that a lambda that captures, a std::function
// or a function pointer can order it. A pointer to function must be given
// (its default, null, orders nothing: indexed_heap() does not compile for
// one); an empty std::function or a null pointer given is a misuse (see
// Checks). An empty Compare (std::less, std::greater) takes no room. The
// heap is copy-constructible when Compare is, and copy-assignable only when
// Compare is: a lambda's closure is not.
//
// Invariants between operations, with comp the Compare object:
//   - heap order: !comp(keys[items[s]], keys[items[s / 2]]) for s in 2..size();
//   - pos[items[s]] == s for s in 1..size();
//   - an item no longer held keeps in pos a slot past size() or one that
//     holds another item, so that contains() needs no mark of its own.
// Ties: an item never rises above an equal parent, and sinks to the right
// child only when that child comes strictly before the left one.
//
// Cost, with n == size(): push, pop, decrease, update, set and erase
// O(log n) (comparisons and writes as CHeapInxDyn's add, delroot and mod,
// or up and down); valid() O(n); the rest O(1). Nothing allocates. A small
// key that is trivially copied is compared from a copy, any other in place
// (mst::detail::ordered).
//
// Checks: with MST_HEAP_CHECKS defined before this header is included (in
// every file of the program alike, as with NDEBUG), each precondition the
// heap can see is checked in every build: an empty comparator at
// construction, an empty heap for top and pop, whether x is held for push,
// decrease and update, a negative item for set, and a decrease to a later
// key. A violation writes one line to standard error, naming the member and
// the rule (mst::indexed_heap::pop: the heap is empty), and calls
// std::abort. Without it, debug builds assert the same, and release builds
// still keep what the heap's own arrays show from turning a misuse into a
// hang or a write outside the arrays: pop on an empty heap does nothing,
// top on one returns whatever slot 1 holds, a push of an item held already
// does nothing, and a decrease or update of an item whose position is not
// in 1..size() only stores its key. Such a misuse may leave an order that valid() rejects. No
// check sees arrays that are too short, a key not stored before its push, a
// negative item pushed, decreased or updated, or a Compare that is no
// strict weak order.
template <class Key, class Compare = std::less<Key>>
class indexed_heap : private detail::compare_box<Compare> {
    using box = detail::compare_box<Compare>;

public:
    // Only for a Compare that has a default; a pointer to function, whose
    // default is null, does not compile here.
    template <class C = Compare,
              class = typename std::enable_if<std::is_default_constructible<C>::value>::type>
    indexed_heap() : box() {
        static_assert(!detail::function_pointer<C>::value,
                      "mst::indexed_heap: a pointer to function has no default comparator; "
                      "pass the function to the constructor: indexed_heap<Key, F>(f)");
        check_order();
    }
    explicit indexed_heap(Compare c) : box(std::move(c)) { check_order(); }

    // Binds the arrays and empties the heap.
    void init(std::int32_t* items, Key* keys, std::int32_t* pos) {
        items_ = items;
        keys_ = keys;
        pos_ = pos;
        n_ = 0;
    }

    bool empty() const { return n_ == 0; }
    std::int32_t size() const { return n_; }

    // True for an item pushed and not yet popped or erased, whatever pos
    // holds for the others.
    // REQUIRES: x >= 0; pos[x] holds some value.
    bool contains(std::int32_t x) const {
        assert(x >= 0);
        const std::int32_t s = pos_[x];
        return s >= 1 && s <= n_ && items_[s] == x;
    }

    // The item whose key comes first in Compare's order.
    // REQUIRES: !empty().
    std::int32_t top() const {
        MST_HEAP_REQUIRE(n_ > 0, "mst::indexed_heap::top: the heap is empty");
        return items_[1];
    }

    // REQUIRES: x >= 0, !contains(x), keys[x] set, size() + 1 slots fit items.
    void push(std::int32_t x) {
        assert(x >= 0);
        MST_HEAP_REQUIRE(!held(x), "mst::indexed_heap::push: the item is in the heap already");
        if (contains(x)) return; // unchecked: x stays where it is
        view v{*this};
        detail::push(v, ++n_, x);
    }

    // Removes top(). It stays at slot size() + 1, just past the heap, as
    // CHeapInxDyn's delroot leaves it.
    // REQUIRES: !empty().
    void pop() {
        MST_HEAP_REQUIRE(n_ > 0, "mst::indexed_heap::pop: the heap is empty");
        if (n_ <= 0) return; // released unchecked: slot 0 and size() stay as they are
        view v{*this};
        detail::pop(v, n_--);
    }

    // Gives x the key k and moves it up into place.
    // REQUIRES: contains(x); k does not come after keys[x] in Compare's order.
    void decrease(std::int32_t x, Key k) {
        MST_HEAP_REQUIRE(held(x), "mst::indexed_heap::decrease: the item is not in the heap");
        MST_HEAP_REQUIRE(!this->comp()(keys_[x], k),
                         "mst::indexed_heap::decrease: the new key comes after the old one");
        keys_[x] = std::move(k);
        const std::int32_t s = pos_[x];
        // Unchecked, a position past the heap moves nothing; one below 2,
        // up() leaves alone.
        if (s > n_) return;
        view v{*this};
        detail::up(v, s, x);
    }

    // Gives x the key k, whichever way it moves, and lets x rise or, if it
    // does not rise, sink; an equal key moves nothing.
    // REQUIRES: contains(x).
    // Cost: O(log n): one comparison per level going up, two going down.
    void update(std::int32_t x, Key k) {
        MST_HEAP_REQUIRE(held(x), "mst::indexed_heap::update: the item is not in the heap");
        keys_[x] = std::move(k);
        const std::int32_t s = pos_[x];
        if (s < 1 || s > n_) return; // unchecked: the key is stored, nothing moves
        view v{*this};
        if (detail::up(v, s, x) == s) detail::down(v, s, x, n_, false);
    }

    // Gives x the key k: pushes x when it is not in the heap, and otherwise
    // moves it as update() does.
    // REQUIRES: x >= 0; pos[x] holds some value; size() + 1 slots fit items
    // when x is not held.
    // Cost: O(log n): contains(), then push()'s or update()'s.
    void set(std::int32_t x, Key k) {
        MST_HEAP_REQUIRE(x >= 0, "mst::indexed_heap::set: the item is negative");
        keys_[x] = std::move(k);
        view v{*this};
        const std::int32_t s = pos_[x];
        if (s >= 1 && s <= n_ && items_[s] == x) {
            if (detail::up(v, s, x) == s) detail::down(v, s, x, n_, false);
        } else {
            detail::push(v, ++n_, x);
        }
    }

    // Removes x wherever it is and returns true; for an item not in the heap
    // (a negative one included) returns false and changes nothing. The last
    // item takes x's slot and rises or, if it does not rise, sinks; x goes
    // to slot size() + 1, just past the heap, its position naming that
    // slot, as pop() leaves its item.
    // REQUIRES: pos[x] holds some value.
    // Cost: O(log n): one comparison per level going up, two going down.
    bool erase(std::int32_t x) {
        if (!held(x)) return false;
        view v{*this};
        const std::int32_t s = pos_[x];
        const std::int32_t last = n_--;
        const std::int32_t y = items_[last];
        v.put(last, x);
        if (s < last && detail::up(v, s, y) == s) detail::down(v, s, y, n_, true);
        return true;
    }

    // True when the heap is in order and every held item's position is right.
    bool valid() const {
        if (n_ < 0) return false;
        for (std::int32_t s = 1; s <= n_; ++s) {
            if (pos_[items_[s]] != s) return false;
            if (s > 1 && this->comp()(keys_[items_[s]], keys_[items_[s / 2]])) return false;
        }
        return true;
    }

private:
    // contains() for any x, a negative one not held: what the checks ask.
    bool held(std::int32_t x) const { return x >= 0 && contains(x); }

    void check_order() const {
        MST_HEAP_REQUIRE(!detail::empty_order(this->comp()),
                         "mst::indexed_heap: the comparator is empty");
    }

    // The arrays as the sifts see them.
    struct view {
        indexed_heap& h;
        std::int32_t item(std::int32_t s) const { return h.items_[s]; }
        detail::ordered<Key, Compare> key(std::int32_t x) const {
            return detail::ordered<Key, Compare>::of(h.keys_[x], h.comp());
        }
        void put(std::int32_t s, std::int32_t x) const {
            h.items_[s] = x;
            h.pos_[x] = s;
        }
    };

    std::int32_t* items_ = nullptr;
    Key* keys_ = nullptr;
    std::int32_t* pos_ = nullptr;
    std::int32_t n_ = 0;
};

#undef MST_HEAP_REQUIRE

} // namespace mst
