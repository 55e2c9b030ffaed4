// SPDX-License-Identifier: MIT
// Where no figure is known: no budget, and a request past what the system
// has fails when it is made.
#include "memory.h"

namespace memory {

std::uint64_t from_system(const char*) { return unlimited; }

} // namespace memory
