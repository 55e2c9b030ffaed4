// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// What the system can give this process, so that a table is refused before
// its pages are asked for rather than the process being killed when they
// are written: with overcommit, a request for more than the machine has
// succeeds, and only the writes find out. And pages had ahead of their
// first write (populate()).
//
// The budget is read once, at the first question, as the least of what
// the platform reports (memory_linux.cpp: available memory and swap, the
// process's memory cgroup and every cgroup above it, the address space and
// data limits; memory_windows.cpp: available memory and page file;
// memory_other.cpp: no figure, no limit). From then on the blocks that
// page_block holds are counted against it, since the system's figures do
// not yet show pages that were asked for but never written.
namespace memory {

// No limit known.
inline constexpr std::uint64_t unlimited = UINT64_MAX;

// True when `more` bytes beyond what the blocks hold fit the budget.
bool fits(std::uint64_t more);

// What page_block holds: a block grown or shrunk by `delta` bytes.
void held(std::int64_t delta);

// The platform's figure, now (memory_*.cpp). On Linux `root` is put before
// the paths of the memory and cgroup files (/proc/meminfo,
// /proc/self/cgroup, /sys/fs/cgroup/...), so that a test can stand a folder
// of its own in for them; elsewhere it is not used.
std::uint64_t from_system(const char* root = "");

// For tests: when set, the budget is this many bytes instead of the
// platform's figure (read again at the next question after a change).
// REQUIRES: set and reset only while no block is growing.
void set_budget_for_tests(std::uint64_t bytes);
void reset_for_tests();

// The whole pages inside [p, p + bytes), which the caller is about to
// write, had from the system in one step instead of a page fault at the
// first write to each (memory_linux.cpp); where the system offers no such
// step, nothing. Never fails: a page it could not have is faulted in at its
// first write, as without it. Changes no byte.
void populate(void* p, std::size_t bytes);

} // namespace memory
