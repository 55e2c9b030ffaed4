// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mst::test {

// A key as the trace writes it: "-" for one not yet set (INT64_MAX, the
// key of every node of a run without a start key before a pair sets it).
inline std::string heap_key(std::int64_t k) { return k == INT64_MAX ? "-" : std::to_string(k); }

// A binary min-heap of nodes by key with decrease-key, kept in vectors: a
// node rises only past a parent of strictly greater key; going down, the
// right child is taken only when strictly less than the left, and a node
// stops above a child of equal key; the root's removal moves the last node
// to the root. Equal keys therefore leave in one order only.
class ref_heap {
public:
    explicit ref_heap(std::vector<std::int64_t>& keys) : key(keys), at(keys.size(), 0) {
        slot.push_back(0); // slot 0 unused
    }
    bool empty() const { return slot.size() == 1; }
    void push(int v) {
        slot.push_back(v);
        at[static_cast<std::size_t>(v)] = slot.size() - 1;
        rise(slot.size() - 1);
    }
    void lower(int v, std::int64_t k) {
        key[static_cast<std::size_t>(v)] = k;
        rise(at[static_cast<std::size_t>(v)]);
    }
    // The heap line: "heap", then NODE:KEY for slots 1.. after a tab,
    // single spaces between them.
    std::string line() const {
        std::string s = "heap";
        for (std::size_t i = 1; i < slot.size(); ++i)
            s += (i == 1 ? "\t" : " ") + std::to_string(slot[i]) + ":" +
                 heap_key(key[static_cast<std::size_t>(slot[i])]);
        return s + "\n";
    }
    int pop() {
        const int top = slot[1];
        exchange(1, slot.size() - 1);
        slot.pop_back();
        for (std::size_t i = 1; 2 * i < slot.size();) {
            std::size_t c = 2 * i;
            if (c + 1 < slot.size() && less(c + 1, c)) ++c;
            if (!less(c, i)) break;
            exchange(i, c);
            i = c;
        }
        return top;
    }

private:
    bool less(std::size_t a, std::size_t b) const {
        return key[static_cast<std::size_t>(slot[a])] < key[static_cast<std::size_t>(slot[b])];
    }
    void exchange(std::size_t a, std::size_t b) {
        std::swap(slot[a], slot[b]);
        at[static_cast<std::size_t>(slot[a])] = a;
        at[static_cast<std::size_t>(slot[b])] = b;
    }
    void rise(std::size_t i) {
        for (; i > 1 && less(i, i / 2); i /= 2) exchange(i, i / 2);
    }
    std::vector<std::int64_t>& key;
    std::vector<std::size_t> at;
    std::vector<int> slot;
};

} // namespace mst::test
