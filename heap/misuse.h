// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "mst/heap.h"

// Calls outside indexed_heap's preconditions, each on a heap of its own, and
// the line each must end the program with: shared by the death tests and by
// heap_misuse, the program that the process runner runs where death tests
// are not used.
namespace mst::test::misuse {

// Items 1..3 keyed 5, 6 and 7, largest first, item 1 pushed: "later" means
// smaller here, so that a check that took < for "later" would let a misuse
// pass.
struct small {
    std::vector<std::int32_t> items = std::vector<std::int32_t>(5, -1);
    std::vector<std::int32_t> pos = std::vector<std::int32_t>(4, 0);
    std::vector<std::int64_t> keys = {0, 5, 6, 7};
    mst::indexed_heap<std::int64_t, std::greater<std::int64_t>> h;
    small() {
        h.init(items.data(), keys.data(), pos.data());
        h.push(1);
    }
};

struct rule {
    const char* name;
    void (*act)();
    const char* line;
};

inline const rule rules[] = {
    {"top_of_an_empty_heap",
     [] {
         small s;
         s.h.pop();
         s.h.top();
     },
     "mst::indexed_heap::top: the heap is empty"},
    {"pop_of_an_empty_heap",
     [] {
         small s;
         s.h.pop();
         s.h.pop();
     },
     "mst::indexed_heap::pop: the heap is empty"},
    {"second_push", [] { small().h.push(1); },
     "mst::indexed_heap::push: the item is in the heap already"},
    {"decrease_of_an_item_never_pushed", [] { small().h.decrease(2, 9); },
     "mst::indexed_heap::decrease: the item is not in the heap"},
    {"decrease_of_a_popped_item",
     [] {
         small s;
         s.h.push(2);
         s.h.pop(); // item 2, key 6
         s.h.decrease(2, 9);
     },
     "mst::indexed_heap::decrease: the item is not in the heap"},
    {"decrease_of_a_negative_item", [] { small().h.decrease(-1, 9); },
     "mst::indexed_heap::decrease: the item is not in the heap"},
    {"decrease_to_a_later_key", [] { small().h.decrease(1, 4); },
     "mst::indexed_heap::decrease: the new key comes after the old one"},
    {"update_of_a_popped_item",
     [] {
         small s;
         s.h.pop();
         s.h.update(1, 9);
     },
     "mst::indexed_heap::update: the item is not in the heap"},
    {"erase_of_an_erased_item",
     [] {
         small s;
         s.h.push(3);
         s.h.erase(3);
         s.h.erase(3);
     },
     "mst::indexed_heap::erase: the item is not in the heap"},
};

// Every member called within its preconditions, at the edges the checks
// draw: a decrease to an equal key, an update to a later one, an erase of
// the last item, pops down to empty. Nothing may end the program.
inline bool proper_use() {
    small s;
    s.h.decrease(1, 5);
    s.h.push(2);
    s.h.push(3);
    s.h.update(1, 1);
    s.h.erase(1);
    s.h.erase(2);
    const bool ok = s.h.top() == 3 && s.h.valid();
    s.h.pop();
    return ok && s.h.empty();
}

inline const rule* find(const char* name) {
    for (const rule& r : rules)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

} // namespace mst::test::misuse
