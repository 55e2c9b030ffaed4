// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

// A fixed-capacity circular queue of 32-bit integers in a ring of `size`
// slots, allocated once by the constructor.
//
// Invariants between operations:
//   - size >= 1; 0 <= head < size and 0 <= tail < size;
//   - empty exactly when head == tail; full exactly when the slot after
//     tail is head, so one slot always stays free and at most size - 1
//     values are held;
//   - the held values stand from head forward around the ring up to, not
//     including, tail; the oldest is at head;
//   - every other slot holds 0 if it was never written, else 99, the marker
//     that pop leaves in the slot it frees.
// A push into a full queue and a pop from an empty one change nothing and
// report nothing. print shows the raw ring in storage order, free slots too.
class kolejka final {
public:
    // Builds an empty queue of n slots, all 0.
    // REQUIRES: n >= 1, else std::invalid_argument is thrown.
    explicit kolejka(std::int32_t n);
    kolejka(const kolejka&) = delete;
    kolejka& operator=(const kolejka&) = delete;

    virtual void push(std::int32_t value);
    virtual void pop();

    // Moves tail forward and back again to compare, so it is not const.
    bool full();
    bool empty() const;

    // Writes "| ", then "%i | " for every slot from 0 up, then "\n", through
    // printf.
    void print() const;

    // Checks the invariants above; for tests.
    bool valid() const;

private:
    friend struct kolejka_probe; // tests read the slots and indices (kolejka_probe.h)

    // Steps the index `i` (head or tail) forward around the ring and returns
    // its new value.
    std::int32_t next(std::int32_t& i);
    void back();

    std::int32_t size;
    std::unique_ptr<std::int32_t[]> tab;
    std::int32_t tail = 0;
    std::int32_t head = 0;
};
