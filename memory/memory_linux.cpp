// SPDX-License-Identifier: MIT
// Memory on Linux: the budget (the least of the memory and swap available,
// what the memory cgroups above the process leave it, and its address space
// and data limits), page_block's mapped pages, and pages had ahead of their
// first write.
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory.h"
#include "page_block.h"
#include "platform.h"

namespace memory {

namespace {

// The whole of a small file, or false.
bool slurp(const std::string& path, std::string& text) {
    std::FILE* const f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return false;
    text.clear();
    char buf[4096];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    return true;
}

// The number that a file holds alone ("max", or anything else that is not
// a number, reads as no limit).
std::uint64_t number_in(const std::string& path) {
    std::string text;
    if (!slurp(path, text) || text.empty() || text[0] < '0' || text[0] > '9') return unlimited;
    return std::strtoull(text.c_str(), nullptr, 10);
}

// The value of "Key:   123 kB" in /proc's key files, in bytes; false when
// the key is not there.
bool kib_of(const std::string& text, const char* key, std::uint64_t& bytes) {
    const std::string want = std::string("\n") + key + ":";
    std::size_t at = ("\n" + text).find(want);
    if (at == std::string::npos) return false;
    bytes = std::strtoull(text.c_str() + at + want.size() - 1, nullptr, 10) * 1024;
    return true;
}

std::uint64_t left(std::uint64_t limit, std::uint64_t used) {
    if (limit == unlimited) return unlimited;
    return limit > used ? limit - used : 0;
}

// The least that a cgroup and the cgroups above it leave, up to the mount
// point `top`; `path` is the process's cgroup below it. In a cgroup
// namespace the path may not exist under the mount, which is then the
// process's own cgroup.
std::uint64_t cgroups(const std::string& top, std::string path, const char* limit_file,
                      const char* usage_file) {
    std::uint64_t least = unlimited;
    for (;;) {
        const std::string dir = top + path;
        const std::uint64_t limit = number_in(dir + "/" + limit_file);
        if (limit != unlimited)
            least = std::min(least, left(limit, number_in(dir + "/" + usage_file)));
        if (path.empty() || path == "/") return least;
        const std::size_t slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
}

// What the memory cgroups leave the process: version 1's memory controller
// or version 2's unified hierarchy, as /proc/self/cgroup names them.
std::uint64_t from_cgroups(const std::string& root) {
    std::string text;
    if (!slurp(root + "/proc/self/cgroup", text)) return unlimited;
    std::uint64_t least = unlimited;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        // id:controllers:path
        const std::size_t a = line.find(':');
        const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos) continue;
        // Appended, not added up: g++ 12 at -O2 warns falsely of an overlap
        // in "," + substr.
        std::string controllers = ",";
        controllers.append(line, a + 1, b - a - 1).push_back(',');
        const std::string path = line.substr(b + 1);
        if (controllers == ",,") {
            for (const char* mount : {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"})
                least =
                    std::min(least, cgroups(root + mount, path, "memory.max", "memory.current"));
        } else if (controllers.find(",memory,") != std::string::npos) {
            least = std::min(least, cgroups(root + "/sys/fs/cgroup/memory", path,
                                            "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return least;
}

// What a resource limit leaves, given what the process uses of it.
std::uint64_t from_limit(int resource, std::uint64_t used) {
    rlimit r{};
    if (::getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return unlimited;
    return left(static_cast<std::uint64_t>(r.rlim_cur), used);
}

} // namespace

std::uint64_t from_system(const char* root) {
    const std::string r = root;
    std::uint64_t least = unlimited;
    std::string text;
    if (std::uint64_t avail = 0, swap = 0;
        slurp(r + "/proc/meminfo", text) && kib_of(text, "MemAvailable", avail)) {
        kib_of(text, "SwapFree", swap);
        least = std::min(least, avail + swap);
    }
    least = std::min(least, from_cgroups(r));
    // The limits are this process's own, and so is what it uses of them,
    // whatever folder stands in for the others.
    std::uint64_t size = 0, data = 0;
    if (slurp("/proc/self/status", text)) {
        kib_of(text, "VmSize", size);
        kib_of(text, "VmData", data);
    }
    least = std::min(least, from_limit(RLIMIT_AS, size));
    least = std::min(least, from_limit(RLIMIT_DATA, data));
    return least;
}

void populate([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t head = (page - reinterpret_cast<std::uintptr_t>(p) % page) % page;
    if (bytes <= head) return;
    const std::size_t whole = (bytes - head) / page * page;
    // A kernel that does not know the request (before Linux 5.14) refuses
    // it, and the pages come as they are written.
    if (whole > 0) ::madvise(static_cast<char*>(p) + head, whole, MADV_POPULATE_WRITE);
#endif
}

} // namespace memory

namespace memory::platform {

namespace {

using way = page_block::way;

bool may(way w) { return page_block::way_gate == nullptr || page_block::way_gate(w); }

// `want` bytes of the address space at a multiple of large_page, moved
// there from `block` (of `length` bytes; null: none) or, for no block, new
// and zero. Null when that cannot be had; the block then stands as it was.
void* aligned_request(void* block, std::size_t length, std::size_t want) {
    if (want > SIZE_MAX - large_page) return nullptr;
    // A place for it, not yet memory: the aligned part is taken over below,
    // what lies before and after it given back.
    void* const room = ::mmap(nullptr, want + large_page, PROT_NONE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return nullptr;
    const std::size_t head =
        (large_page - reinterpret_cast<std::uintptr_t>(room) % large_page) % large_page;
    char* const place = static_cast<char*>(room) + head;
    void* const p = block == nullptr
                        ? ::mmap(place, want, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
                        : ::mremap(block, length, want, MREMAP_MAYMOVE | MREMAP_FIXED, place);
    if (p == MAP_FAILED) {
        ::munmap(room, want + large_page);
        return nullptr;
    }
    if (head > 0) ::munmap(room, head);
    ::munmap(place + want, large_page - head);
    return p;
}

// resize() but for the advice on large pages.
void* request(void* block, std::size_t length, std::size_t want) {
    if (want >= large_page) {
        // Where the block is already aligned and the addresses after it are
        // free, it grows where it stands.
        if (block != nullptr && reinterpret_cast<std::uintptr_t>(block) % large_page == 0 &&
            may(way::in_place)) {
            void* const p = ::mremap(block, length, want, 0);
            if (p != MAP_FAILED) return p;
        }
        // Aligning takes a large page's worth of address space more for a
        // moment: where that is not to be had, the block goes where the
        // system puts it.
        if (may(way::aligned))
            if (void* const p = aligned_request(block, length, want)) return p;
    }
    if (!may(way::anywhere)) return nullptr;
    void* p = block == nullptr ? ::mmap(nullptr, want, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(block, length, want, MREMAP_MAYMOVE);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace

// New pages of a mapping are zero: nothing to clear.
void* resize(void* block, std::size_t length, std::size_t want) {
    void* const p = request(block, length, want);
    // Large pages where the system allows them (and gives them only where
    // asked, as is usual).
    if (p != nullptr && want >= large_page) ::madvise(p, want, MADV_HUGEPAGE);
    return p;
}

void release(void* block, std::size_t length) {
    if (block != nullptr) ::munmap(block, length);
}

} // namespace memory::platform
