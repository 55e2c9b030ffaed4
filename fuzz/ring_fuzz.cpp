// SPDX-License-Identifier: MIT
// Drives a ring queue of 1 to 8 slots through arbitrary push and pop, and
// after every step checks its slots, indices, full(), empty() and valid()
// against a model; print()'s bytes are checked where the input asks and at
// the end.
//
// Input: the first byte picks the ring's size; each later byte is an
// operation, a push followed by a byte that picks the value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "kolejka.h"
#include "kolejka_probe.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "ring_fuzz: %s\n", what);
        std::abort();
    }
}

// What print() writes. File descriptor 1 goes to a temporary file for the
// whole run (a fuzzer's own messages go to standard error); the file is
// emptied before each print.
std::string printed(const kolejka& q) {
    static const int out = [] {
        std::fflush(stdout);
        std::FILE* f = std::tmpfile();
        // dup2 answers the new descriptor on POSIX, 0 on Windows.
        check(f != nullptr && ::dup2(::fileno(f), 1) != -1, "cannot capture standard output");
        return 1;
    }();
    std::fflush(stdout);
    check(::lseek(out, 0, SEEK_SET) == 0 && ::ftruncate(out, 0) == 0, "cannot empty the capture");
    q.print();
    check(std::fflush(stdout) == 0, "print's bytes were not written");
    const off_t n = ::lseek(out, 0, SEEK_CUR);
    std::string s(static_cast<std::size_t>(n), '\0');
    // lseek and read, not pread, which MinGW lacks. The capture is binary
    // on Windows too: tmpfile() opens it so, and dup2 keeps the mode.
    check(::lseek(out, 0, SEEK_SET) == 0 && ::read(out, s.data(), static_cast<unsigned>(n)) == n,
          "cannot read the capture back");
    return s;
}

// The queue as counted values: full at size - 1 held, one slot always free.
// The held values, oldest first, are kept apart from the slots as well.
struct model {
    explicit model(std::int32_t n) : size(n), slots(static_cast<std::size_t>(n), 0) {}
    std::int32_t size;
    std::vector<std::int32_t> slots;
    std::int32_t head = 0, held = 0;
    std::deque<std::int32_t> values;

    std::int32_t tail() const { return (head + held) % size; }
    bool full() const { return held == size - 1; }
    void push(std::int32_t v) {
        if (full()) return;
        slots[static_cast<std::size_t>(tail())] = v;
        ++held;
        values.push_back(v);
    }
    void pop() {
        if (held == 0) return;
        slots[static_cast<std::size_t>(head)] = 99;
        head = (head + 1) % size;
        --held;
        values.pop_front();
    }
    std::string line() const {
        std::string s = "| ";
        for (std::int32_t v : slots) s += std::to_string(v) + " | ";
        return s + "\n";
    }
};

std::int32_t value(std::uint8_t b) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t rare[8] = {lo, hi, 0, 99, -1, -99, 1000000, -1000000};
    return b >= 0xF8 ? rare[b & 7] : static_cast<std::int32_t>(b) - 100;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const std::int32_t n = size == 0 ? 1 : 1 + *data++ % 8;
    kolejka q(n);
    model m(n);
    while (data < end) {
        const std::uint8_t op = *data++;
        if (op & 1) {
            const std::int32_t v = value(data < end ? *data++ : 0);
            q.push(v);
            m.push(v);
        } else {
            q.pop();
            m.pop();
        }
        check(q.valid(), "valid() is false");
        check(kolejka_probe::slots(q) == m.slots, "the slots differ from the model");
        check(kolejka_probe::head(q) == m.head, "head differs from the model");
        check(kolejka_probe::tail(q) == m.tail(), "tail differs from the model");
        check(q.empty() == (m.held == 0), "empty() differs from the model");
        check(q.full() == m.full(), "full() differs from the model");
        check(kolejka_probe::tail(q) == m.tail(), "full() moved tail");
        std::deque<std::int32_t> held;
        for (std::int32_t i = 0; i < m.held; ++i)
            held.push_back(kolejka_probe::slots(q)[static_cast<std::size_t>((m.head + i) % n)]);
        check(held == m.values, "the held values differ from what was pushed");
        if ((op & 0x0E) == 0x0E)
            check(printed(q) == m.line(), "print's bytes differ from the model");
    }
    check(printed(q) == m.line(), "print's bytes differ from the model");
    return 0;
}
