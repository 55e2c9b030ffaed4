// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// A block of memory for a table that grows while a file is read, without a
// second buffer to copy it into: on Linux its pages are mapped and a larger
// block takes them over where they stand (mremap), so growing costs no copy
// and no moment with two copies in memory; elsewhere it is realloc'ed.
// Pages that were never written take no memory, so a generous step costs
// nothing until it is used. The contents stay as they were when it grows;
// new bytes are zero.
class page_block {
public:
    page_block() = default;
    ~page_block();
    page_block(const page_block&) = delete;
    page_block& operator=(const page_block&) = delete;

    // Makes the block at least `bytes` long (and grows by half its size at
    // least, so that a table grown a little at a time is moved few times).
    // False when that much memory could not be had: the block then stays as
    // it was.
    bool fit(std::size_t bytes);

    void* data() const { return block; }
    std::size_t size() const { return length; }

    // For tests: when set, asked before every request to the system with
    // the block and the whole size it would have; false fails the request
    // as the system would (and fit() then tries what is needed, as after a
    // real failure). Unset, it costs one test of a pointer per request, and
    // requests are few: the block grows by half at least.
    // REQUIRES: set and reset only while no block is growing.
    static inline bool (*gate)(const page_block& b, std::size_t bytes) = nullptr;

    // The ways a request may be met, in the order they are tried: the block
    // grown where it stands (a block at a multiple of the large page, with
    // free addresses after it), moved to such a multiple, or placed wherever
    // the system puts it. Linux tries the first two for blocks of a large
    // page or more (memory_linux.cpp); elsewhere, and for smaller blocks,
    // only the last is tried.
    enum class way : unsigned char { in_place, aligned, anywhere };

    // For tests: when set, asked before each way is tried; false passes
    // that way over as if the system had refused it. Unset, it costs one
    // test of a pointer per way tried.
    // REQUIRES: set and reset only while no block is growing.
    static inline bool (*way_gate)(way w) = nullptr;

private:
    void* block = nullptr;
    std::size_t length = 0;
};
