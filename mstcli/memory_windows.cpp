// SPDX-License-Identifier: MIT
// The budget on Windows: the physical memory and the page file available.
#include <windows.h>

#include "memory.h"

namespace memory {

std::uint64_t from_system(const char*) {
    MEMORYSTATUSEX s{};
    s.dwLength = sizeof s;
    if (!::GlobalMemoryStatusEx(&s)) return unlimited;
    return static_cast<std::uint64_t>(s.ullAvailPhys) +
           static_cast<std::uint64_t>(s.ullAvailPageFile);
}

} // namespace memory
