// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "mst/heap.h"

// Calls outside indexed_heap's preconditions, each on a heap of its own, and
// the line each must end the program with: shared by the death tests, by
// heap_misuse, the program that the process runner runs where death tests
// are not used, and by the release build's test, which runs each row the
// heap promises to survive and then looks at the guard words around its
// arrays. A few rows are calls that were misuses once and are not now
// (erase of an item not held): they must end nothing.
namespace mst::test::misuse {

// size entries, each filled with fill, between `pad` guard words on either
// side, all in one vector, so that a write just outside the entries changes
// a guard word and a read there reads one.
template <class T>
class guarded {
public:
    static constexpr std::size_t pad = 8;
    static constexpr T guard = static_cast<T>(0x5A5A5A5A5A5A5A5AULL);

    guarded(std::size_t n, T fill) : words(n + 2 * pad, guard), size(n) {
        for (std::size_t i = 0; i < n; ++i) words[pad + i] = fill;
    }
    T* data() { return words.data() + pad; }
    T& operator[](std::size_t i) { return words[pad + i]; }
    std::vector<T> entries() const {
        return std::vector<T>(words.begin() + pad, words.begin() + pad + size);
    }
    bool intact() const {
        for (std::size_t i = 0; i < pad; ++i)
            if (words[i] != guard || words[pad + size + i] != guard) return false;
        return true;
    }

private:
    std::vector<T> words;
    std::size_t size;
};

// Items 1..3 keyed 5, 6 and 7, largest first, item 1 pushed: "later" means
// smaller here, so that a check that took < for "later" would let a misuse
// pass. Positions start at 0, as the README suggests, and empty slots at -1.
struct small {
    guarded<std::int32_t> items{5, -1};
    guarded<std::int32_t> pos{4, 0};
    guarded<std::int64_t> keys{4, 0};
    mst::indexed_heap<std::int64_t, std::greater<std::int64_t>> h;
    small() {
        keys[1] = 5;
        keys[2] = 6;
        keys[3] = 7;
        h.init(items.data(), keys.data(), pos.data());
        h.push(1);
    }
    bool intact() const { return items.intact() && pos.intact() && keys.intact(); }

    // Every entry and the size, to tell that a call changed nothing.
    struct state {
        std::vector<std::int32_t> items, pos;
        std::vector<std::int64_t> keys;
        std::int32_t size;
        bool operator==(const state& o) const {
            return items == o.items && pos == o.pos && keys == o.keys && size == o.size;
        }
    };
    state now() const { return {items.entries(), pos.entries(), keys.entries(), h.size()}; }
};

// The key that comes first in small's order: an item given it rises as far
// as it can.
constexpr std::int64_t first = std::numeric_limits<std::int64_t>::max();

struct rule {
    const char* name;
    // Makes the calls on s. Its result matters only for a row that is no
    // misuse: true when the calls came out as the heap promises.
    bool (*act)(small& s);
    // The line it ends the program with under MST_HEAP_CHECKS (an assert
    // names it in a debug build); nullptr for a row that ends nothing.
    const char* line;
    // Whether a release build without the checks promises to return and to
    // write nothing outside the arrays: every misuse the heap's arrays can
    // show. A negative item lies outside the arrays, and an empty
    // comparator is no array.
    bool release;
};

inline const rule rules[] = {
    {"top_of_an_empty_heap",
     [](small& s) {
         s.h.pop();
         s.h.top();
         return true;
     },
     "mst::indexed_heap::top: the heap is empty", true},
    {"pop_of_an_empty_heap",
     [](small& s) {
         s.h.pop();
         s.h.pop(); // unchecked, a size of -1 would make the next pop read and write slot -1
         s.h.pop();
         return true;
     },
     "mst::indexed_heap::pop: the heap is empty", true},
    {"second_push",
     [](small& s) {
         // Four times more, unchecked, would fill the item array's 4 slots
         // and write one past it.
         for (int i = 0; i < 4; ++i) s.h.push(1);
         return true;
     },
     "mst::indexed_heap::push: the item is in the heap already", true},
    {"decrease_of_an_item_never_pushed",
     [](small& s) {
         s.h.decrease(2, 9); // its position is 0
         return true;
     },
     "mst::indexed_heap::decrease: the item is not in the heap", true},
    {"decrease_of_a_popped_item",
     [](small& s) {
         s.h.push(2);
         s.h.pop(); // item 2, key 6, to slot 2, past the heap
         s.h.decrease(2, 9);
         return true;
     },
     "mst::indexed_heap::decrease: the item is not in the heap", true},
    {"decrease_of_an_item_placed_past_the_arrays",
     [](small& s) {
         s.pos[2] = 5; // one past the item array, as an earlier run may leave it
         s.h.decrease(2, first);
         return true;
     },
     "mst::indexed_heap::decrease: the item is not in the heap", true},
    {"decrease_of_a_negative_item",
     [](small& s) {
         s.h.decrease(-1, 9);
         return true;
     },
     "mst::indexed_heap::decrease: the item is not in the heap", false},
    {"decrease_to_a_later_key",
     [](small& s) {
         s.h.decrease(1, 4);
         return true;
     },
     "mst::indexed_heap::decrease: the new key comes after the old one", true},
    {"update_of_an_item_never_pushed",
     [](small& s) {
         s.h.push(3);
         s.h.update(2, 1); // position 0: a sift from slot 0 would never end
         return true;
     },
     "mst::indexed_heap::update: the item is not in the heap", true},
    {"update_of_a_popped_item",
     [](small& s) {
         s.h.pop();
         s.h.update(1, 9);
         return true;
     },
     "mst::indexed_heap::update: the item is not in the heap", true},
    {"update_of_an_item_placed_past_the_arrays",
     [](small& s) {
         s.pos[2] = 5;
         s.h.update(2, first);
         return true;
     },
     "mst::indexed_heap::update: the item is not in the heap", true},
    {"set_of_a_negative_item",
     [](small& s) {
         s.h.set(-1, 9);
         return true;
     },
     "mst::indexed_heap::set: the item is negative", false},
    {"empty_std_function_by_default",
     [](small&) {
         mst::indexed_heap<double, std::function<bool(double, double)>> h;
         return h.empty();
     },
     "mst::indexed_heap: the comparator is empty", false},
    {"empty_std_function_given",
     [](small&) {
         const std::function<bool(double, double)> none;
         mst::indexed_heap<double, std::function<bool(double, double)>> h(none);
         return h.empty();
     },
     "mst::indexed_heap: the comparator is empty", false},
    {"null_function_pointer_given",
     [](small&) {
         mst::indexed_heap<double, bool (*)(double, double)> h(nullptr);
         return h.empty();
     },
     "mst::indexed_heap: the comparator is empty", false},

    // No misuse: erase says false and changes nothing.
    {"erase_of_an_erased_item",
     [](small& s) {
         s.h.push(3);
         const bool once = s.h.erase(3);
         const small::state before = s.now();
         return once && !s.h.erase(3) && s.now() == before;
     },
     nullptr, true},
    {"erase_of_an_item_never_pushed",
     [](small& s) {
         s.h.push(3);
         const small::state before = s.now();
         // Position 0: a sift from slot 0 would never end.
         return !s.h.erase(2) && s.now() == before && s.h.valid();
     },
     nullptr, true},
    {"erase_of_an_item_placed_past_the_arrays",
     [](small& s) {
         s.pos[2] = 5;
         const small::state before = s.now();
         return !s.h.erase(2) && s.now() == before;
     },
     nullptr, true},
    {"erase_of_a_negative_item",
     [](small& s) {
         const small::state before = s.now();
         return !s.h.erase(-1) && s.now() == before;
     },
     nullptr, true},
};

// Every member called within its preconditions, at the edges the checks
// draw: a decrease to an equal key, an update to a later one, set of an item
// held and of one not held, an erase of the last item, pops down to empty.
// Nothing may end the program.
inline bool proper_use() {
    small s;
    s.h.decrease(1, 5);
    s.h.push(2);
    s.h.set(3, 7);
    s.h.update(1, 1);
    s.h.set(2, 8);
    const bool first_ok = s.h.top() == 2;
    bool ok = s.h.erase(2) && s.h.erase(1) && !s.h.erase(1);
    ok = ok && first_ok && s.h.top() == 3 && s.h.valid();
    s.h.pop();
    return ok && s.h.empty() && s.intact();
}

inline const rule* find(const char* name) {
    for (const rule& r : rules)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

} // namespace mst::test::misuse
