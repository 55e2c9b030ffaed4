// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "kolejka.h"

// What the queue's tests and its fuzz target read inside a kolejka, a
// friend of the class: the slots as they stand and the two indices.
struct kolejka_probe {
    static std::vector<std::int32_t> slots(const kolejka& q) {
        return {q.tab.get(), q.tab.get() + q.size};
    }
    static std::int32_t head(const kolejka& q) { return q.head; }
    static std::int32_t tail(const kolejka& q) { return q.tail; }
};
