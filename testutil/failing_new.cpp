// SPDX-License-Identifier: MIT
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

long left = -1; // allocations that may still succeed; -1: no limit
bool refused = false;

} // namespace

// Every form of new comes here, so that the limit holds whatever form the
// code under test uses; each delete frees what malloc gave.
void* operator new(std::size_t n) {
    if (left == 0) {
        refused = true;
        throw std::bad_alloc();
    }
    if (left > 0) --left;
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n) { return ::operator new(n); }

void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return ::operator new(n, t);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mst::test {

failing_new::failing_new(long n) {
    left = n;
    refused = false;
}

failing_new::~failing_new() { left = -1; }

bool failing_new::failed() const { return refused; }

} // namespace mst::test
