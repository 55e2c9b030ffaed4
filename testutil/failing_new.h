// SPDX-License-Identifier: MIT
#pragma once
// Memory that cannot be had, on demand: a test binary linked with
// mst_failing_new has a global operator new that fails when told to (it
// throws std::bad_alloc; the nothrow forms, which call it, answer null).
// Untold, it is malloc's.

namespace mst::test {

// From its construction to its end, lets `n` more allocations succeed and
// fails every one after them.
// REQUIRES: no other failing_new lives at the same time.
class failing_new {
public:
    explicit failing_new(long n);
    ~failing_new();
    failing_new(const failing_new&) = delete;
    failing_new& operator=(const failing_new&) = delete;

    // True once an allocation was refused.
    bool failed() const;
};

} // namespace mst::test
