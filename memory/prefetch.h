// SPDX-License-Identifier: MIT
#pragma once
// A hint that the cache line at an address will be read soon. It changes
// no result, so a compiler without the builtin gets an empty function;
// where the builtin is there, the call is inlined at every optimization
// level, to the one instruction the builtin is.

#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define MST_MEMORY_PREFETCH 1
#endif
#elif defined(__GNUC__)
#define MST_MEMORY_PREFETCH 1
#endif

namespace memory {

#if defined(MST_MEMORY_PREFETCH)
[[gnu::always_inline]] inline void prefetch(const void* p) { __builtin_prefetch(p); }
#else
inline void prefetch(const void*) {}
#endif

} // namespace memory
