// SPDX-License-Identifier: MIT
#include "kolejka.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr std::int32_t taken = 99;

// Runs while size is initialized, ahead of tab in declaration order, so a count of -1 throws
// before the cast to size_t can make it huge.
std::int32_t checked(std::int32_t n) {
    if (n < 1)
        throw std::invalid_argument("kolejka: a ring needs at least 1 slot, got " +
                                    std::to_string(n));
    return n;
}

} // namespace

kolejka::kolejka(std::int32_t n)
    : size(checked(n)), tab(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(n))) {}

void kolejka::push(std::int32_t value) {
    if (full()) return;
    tab[static_cast<std::size_t>(tail)] = value;
    next(tail);
}

void kolejka::pop() {
    if (empty()) return;
    tab[static_cast<std::size_t>(head)] = taken;
    next(head);
}

bool kolejka::full() {
    // next moves tail itself, so back must undo it before push writes there. With size 5, tail 4
    // and head 0, tail wraps to 0, meets head, and goes back to 4.
    bool answer = next(tail) == head;
    back();
    return answer;
}

bool kolejka::empty() const { return head == tail; }

void kolejka::print() const {
    std::printf("| ");
    for (std::int32_t i = 0; i < size; ++i)
        std::printf("%i | ", static_cast<int>(tab[static_cast<std::size_t>(i)]));
    std::printf("\n");
}

std::int32_t kolejka::next(std::int32_t& i) {
    // With size 1 the index stays 0, so that ring is both full and empty and takes no value.
    i = i == size - 1 ? 0 : i + 1;
    return i;
}

void kolejka::back() {
    --tail;
    if (tail < 0) tail = size - 1;
}

bool kolejka::valid() const {
    if (size < 1 || !tab) return false;
    // Must precede the walk below, which indexes tab and stops only on meeting head.
    if (head < 0 || head >= size || tail < 0 || tail >= size) return false;
    for (std::int32_t i = tail; i != head; i = i == size - 1 ? 0 : i + 1) {
        std::int32_t v = tab[static_cast<std::size_t>(i)];
        if (v != 0 && v != taken) return false;
    }
    return true;
}
