// SPDX-License-Identifier: MIT
// indexed_heap as a consumer compiles it at any standard from C++11 on: a
// comparator object with state, the room an empty comparator takes, which
// copies a heap allows, and that its version is the project's. Exit status
// 0 when every heap pops in the order its comparator gives, 1 (with a line
// naming the heap) otherwise.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <vector>

#include "mst/heap.h"

namespace {

static_assert(MST_HEAP_VERSION_MAJOR == MST_PROJECT_VERSION_MAJOR &&
                  MST_HEAP_VERSION_MINOR == MST_PROJECT_VERSION_MINOR,
              "the header's version is the project's");

// What indexed_heap holds besides its comparator.
template <class Key>
struct arrays_only {
    std::int32_t* items;
    Key* keys;
    std::int32_t* pos;
    std::int32_t n;
};

static_assert(sizeof(mst::indexed_heap<std::int32_t>) == sizeof(arrays_only<std::int32_t>),
              "std::less takes no room");
static_assert(sizeof(mst::indexed_heap<std::int64_t, std::greater<std::int64_t>>) ==
                  sizeof(arrays_only<std::int64_t>),
              "std::greater takes no room");
static_assert(sizeof(mst::indexed_heap<double, std::less<double>>) == sizeof(arrays_only<double>),
              "std::less takes no room");

// An empty comparator that may not be derived from is kept as a member.
struct final_order final {
    bool operator()(std::int64_t a, std::int64_t b) const { return a < b; }
};

using function_heap =
    mst::indexed_heap<std::int64_t, std::function<bool(std::int64_t, std::int64_t)>>;
static_assert(std::is_copy_constructible<function_heap>::value, "");
static_assert(std::is_copy_assignable<function_heap>::value, "");

// Items 0..5 but 3, keyed as given, pushed in order through h (item 5
// through set); item 1 then updated to 25, item 4 erased (once: the second
// erase says it is gone), and item 3 set to its key last; the rest as they
// pop.
template <class Heap>
std::vector<std::int32_t> order(Heap h, std::vector<std::int64_t> keys) {
    std::vector<std::int32_t> items(keys.size() + 1), pos(keys.size(), 0), out;
    h.init(items.data(), keys.data(), pos.data());
    for (std::int32_t x = 0; x < 5; ++x)
        if (x != 3) h.push(x);
    h.set(5, keys[5]);
    h.update(1, 25);
    if (!h.erase(4) || h.erase(4)) return out;
    h.set(3, keys[3]);
    for (; !h.empty(); h.pop()) out.push_back(h.top());
    return out;
}

int failures = 0;

void expect(const std::vector<std::int32_t>& got, const std::vector<std::int32_t>& want,
            const char* what) {
    if (got == want) return;
    std::fprintf(stderr, "standard_test: %s: wrong order\n", what);
    ++failures;
}

} // namespace

int main() {
    const std::vector<std::int64_t> keys = {10, 20, 30, 40, 50, 60};

    // Nearest to a pivot first: the pivot is state that no default-constructed
    // comparator could have.
    const std::int64_t pivot = 33;
    auto nearer = [pivot](std::int64_t a, std::int64_t b) {
        return (a < pivot ? pivot - a : a - pivot) < (b < pivot ? pivot - b : b - pivot);
    };
    typedef mst::indexed_heap<std::int64_t, decltype(nearer)> lambda_heap;
    static_assert(std::is_copy_constructible<lambda_heap>::value, "");
    static_assert(!std::is_copy_assignable<lambda_heap>::value, "a lambda is not copy-assignable");
    static_assert(!std::is_default_constructible<lambda_heap>::value, "");
    expect(order(lambda_heap(nearer), keys), std::vector<std::int32_t>{2, 3, 1, 0, 5},
           "capturing lambda");

    // Largest first, by a flag the function captured.
    const bool descending = true;
    function_heap f(
        [descending](std::int64_t a, std::int64_t b) { return descending ? b < a : a < b; });
    expect(order(f, keys), std::vector<std::int32_t>{5, 3, 2, 1, 0}, "std::function");

    expect(order(mst::indexed_heap<std::int64_t, final_order>(), keys),
           std::vector<std::int32_t>{0, 1, 2, 3, 5}, "final comparator");
    expect(order(mst::indexed_heap<std::int64_t, bool (*)(std::int64_t, std::int64_t)>(
                     [](std::int64_t a, std::int64_t b) { return a < b; }),
                 keys),
           std::vector<std::int32_t>{0, 1, 2, 3, 5}, "function pointer");
    return failures == 0 ? 0 : 1;
}
