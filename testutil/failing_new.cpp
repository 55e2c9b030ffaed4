// SPDX-License-Identifier: MIT
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

long left = -1; // allocations that may still succeed; -1: no limit
bool refused = false;

} // namespace

// The other forms of new reach this one in libstdc++; each delete frees what
// malloc gave.
void* operator new(std::size_t n) {
    if (left == 0) {
        refused = true;
        throw std::bad_alloc();
    }
    if (left > 0) --left;
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace mst::test {

failing_new::failing_new(long n) {
    left = n;
    refused = false;
}

failing_new::~failing_new() { left = -1; }

bool failing_new::failed() const { return refused; }

} // namespace mst::test
